## SPDX-License-Identifier: MIT

## -*- texinfo -*-
## @deftypefn {} {} vornalek_demo (@var{png_file})
## The demo recording in Octave: the built-in test signal on three channels,
## recorded over [0 20] at a sample time of 0.005 into @file{demo.txt} (in
## the current folder) through the number format '%10.4f', then plotted into
## @var{png_file}. The same simulation as @code{scripts/demo}, run by the
## module inside Octave. Errors carry the identifiers vornalek:usage and
## vornalek:block (the simulation stopped with a message).
## @end deftypefn

function vornalek_demo (png_file)
  if (nargin != 1 || ! ischar (png_file))
    error ("vornalek:usage", "usage: vornalek_demo (png_file)");
  endif
  msg = vornalek_sim (struct ("StopTime", 20), 3, [0 20], 0.005, "demo.txt", "%10.4f", 1);
  if (! isempty (msg))
    error ("vornalek:block", "vornalek_demo: the simulation stopped: %s", msg);
  endif
  vornalek_plot ("demo.txt", 0, 0.005, png_file,
                 "vornalek demo: built-in signal, 3 channels, T_s = 0.005");
endfunction
