## SPDX-License-Identifier: MIT

## Run by pkg install after it has copied the package's files: moves the
## help texts of the two MEX functions (vornalek.m, vornalek_sim.m) from the
## package's folder to the architecture-dependent folder, beside
## vornalek.mex and vornalek_sim.mex. Octave reads the help of a MEX
## function from an .m file in the MEX file's own folder; in the package's
## folder, which pkg load puts after the MEX files' folder on the path, they
## would neither run nor give help.
function post_install (desc)
  found = dir (fullfile (desc.archprefix, "*", "vornalek.mex"));
  if (numel (found) != 1)
    error ("vornalek: post_install: vornalek.mex not found below %s", desc.archprefix);
  endif
  for name = {"vornalek.m", "vornalek_sim.m"}
    [ok, msg] = movefile (fullfile (desc.dir, name{1}), found(1).folder);
    if (! ok)
      error ("vornalek: post_install: could not move %s: %s", name{1}, msg);
    endif
  endfor
endfunction
