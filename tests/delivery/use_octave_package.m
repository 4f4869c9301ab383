## SPDX-License-Identifier: MIT

## The Octave package as a user installs it: pkg install into a package
## prefix of its own (the variable `work`), pkg load, then each of its four
## functions. Writes, in the current folder, sizes.txt (the sizes vector of
## the delivery suites' sample run, one %.17g a line), rec.txt (that run's
## data file, by vornalek_sim), demo.txt (by vornalek_demo), and checks the
## pictures of vornalek_plot and vornalek_demo and where the functions come
## from. The variables `tarball` and `work` are set by the caller.
1;
function check_png (name)
  fid = fopen (name, "r");
  if (fid < 0)
    error ("%s was not written", name);
  endif
  head = fread (fid, 8, "uint8=>uint8")';
  fclose (fid);
  if (! isequal (head, uint8 ([137 80 78 71 13 10 26 10])))
    error ("%s is not a PNG file", name);
  endif
endfunction

pkg ("prefix", fullfile (work, "packages"), fullfile (work, "packages-arch"));
pkg ("local_list", fullfile (work, "octave_packages"));
pkg ("global_list", fullfile (work, "global_packages"));
pkg ("install", "-local", tarball);
pkg ("load", "vornalek");

installed = fullfile (work, "packages");
for name = {"vornalek", "vornalek_sim", "vornalek_read", "vornalek_conversions", "vornalek_plot", "vornalek_demo"}
  where = which (name{1});
  if (! strncmp (where, installed, numel (installed)))
    error ("%s comes from %s, not from the package", name{1}, where);
  endif
endfor
if (isempty (strfind (help ("vornalek"), "sizes vector")))
  error ("help vornalek gives no help text");
endif

s = vornalek ([], [], [], 0, 3, [0 2], 0.01, "rec.txt", "%10.4f", 1);
fid = fopen ("sizes.txt", "w");
fprintf (fid, "%.17g\n", s);
fclose (fid);

msg = vornalek_sim (struct ("StopTime", 2), 3, [0 2], 0.01, "rec.txt", "%10.4f", 1);
if (! isempty (msg))
  error ("vornalek_sim: %s", msg);
endif
vornalek_plot ("rec.txt", 0, 0.01, "rec.png");
check_png ("rec.png");
vornalek_demo ("demo.png");
check_png ("demo.png");
