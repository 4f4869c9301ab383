// SPDX-License-Identifier: MIT
// Loads the vornalek toolbox: exec this file, then the block VORNALEK is
// ready for diagrams built by script and, in Xcos's editor, in a palette.
vornalek_root = get_absolute_file_path("loader.sce");
vornalek_verbose = ilib_verbose();
ilib_verbose(0);
link(vornalek_root + "lib/libvornalek_xcos.so", "vornalek_xcos", "c");
addinter(vornalek_root + "lib/libvornalek_xcos.so", "vornalek_xcos_gateway", "vornalek_xcos_check");
ilib_verbose(vornalek_verbose);
exec(vornalek_root + "macros/VORNALEK_REC.sci", -1);
exec(vornalek_root + "macros/VORNALEK.sci", -1);
if getscilabmode() == "STD" then
    vornalek_palette = xcosPal("vornalek");
    vornalek_palette = xcosPalAddBlock(vornalek_palette, "VORNALEK");
    xcosPalAdd(vornalek_palette);
    clear vornalek_palette;
end
clear vornalek_root vornalek_verbose;
