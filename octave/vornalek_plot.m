## SPDX-License-Identifier: MIT

## -*- texinfo -*-
## @deftypefn  {} {} vornalek_plot (@var{data_file}, @var{t_start}, @var{ts}, @var{png_file})
## @deftypefnx {} {} vornalek_plot (@dots{}, @var{title_text})
## @deftypefnx {} {} vornalek_plot (@dots{}, @var{channels})
## @deftypefnx {} {} vornalek_plot (@dots{}, @var{title_text}, @var{channels})
## @deftypefnx {} {[@var{t}, @var{values}] =} vornalek_plot (@dots{})
## Plot a data file written by the vornalek block against time and save the
## picture as a PNG file.
##
## Line r of @var{data_file} (counted from 0) is the sample slot at time
## @code{@var{t_start} + r * @var{ts}}; each channel becomes one line of the
## plot. The values are read as the decimal numbers that each line holds, so
## the block's number format must print them in decimal notation (conversions
## such as %g, %f, %e, %d or %u) with something between two values.
##
## @var{channels}, a vector of channel numbers counted from 0, plots those
## channels alone; @var{t} and @var{values} are always every row and every
## channel of the file.
##
## Works without a display: the figure is never shown. Errors carry the
## identifiers vornalek:usage (a wrong number of arguments), vornalek:argument
## (an argument it refuses) and vornalek:file (a data file it cannot read or
## plot).
## @end deftypefn

function [t, values] = vornalek_plot (data_file, t_start, ts, png_file, varargin)
  if (nargin < 4 || nargin > 6)
    error ("vornalek:usage", "usage: [t, values] = vornalek_plot (data_file, t_start, ts, png_file, [title_text], [channels])");
  endif
  if (! ischar (data_file) || ! ischar (png_file))
    error ("vornalek:argument", "vornalek_plot: DATA_FILE and PNG_FILE must be file names");
  endif
  if (! (isnumeric (t_start) && isscalar (t_start) && isreal (t_start) && isfinite (t_start)))
    error ("vornalek:argument", "vornalek_plot: T_START must be a finite real number");
  endif
  if (! (isnumeric (ts) && isscalar (ts) && isreal (ts) && isfinite (ts) && ts > 0))
    error ("vornalek:argument", "vornalek_plot: TS must be a finite real number above zero");
  endif
  title_text = "";
  channels = [];
  for k = 1:numel (varargin)
    if (ischar (varargin{k}) && k == 1)
      title_text = varargin{k};
    elseif (isnumeric (varargin{k}) && k == numel (varargin))
      channels = varargin{k};
      if (isempty (channels) || ! isreal (channels) || ! isvector (channels)
          || any (channels != fix (channels)) || any (channels < 0))
        error ("vornalek:argument", "vornalek_plot: CHANNELS must be channel numbers from 0");
      endif
    else
      error ("vornalek:argument", "vornalek_plot: after PNG_FILE come TITLE_TEXT, a text, and CHANNELS, channel numbers");
    endif
  endfor

  values = read_values (data_file);
  t = t_start + (0:rows (values) - 1)' * ts;
  if (isempty (channels))
    channels = 0:columns (values) - 1;
  elseif (any (channels >= columns (values)))
    error ("vornalek:argument", "vornalek_plot: %s holds channels 0 to %d, not channel %d",
           data_file, columns (values) - 1, max (channels));
  endif

  ## The gnuplot toolkit, the one that draws without a display, warns that
  ## it is not maintained; the picture it makes is all we need of it. print
  ## warns when Ghostscript is missing, which the PNG made below does not
  ## need.
  warning_state = warning ();
  warning ("off", "Octave:gnuplot-graphics");
  warning ("off", "print:nogs");
  restore_warning = onCleanup (@() warning (warning_state));
  fig = figure ("visible", "off", "position", [0 0 960 540]);
  close_figure = onCleanup (@() close (fig));

  ## A dot per sample slot while the dots stay apart.
  style = "-";
  if (rows (values) <= 200)
    style = ".-";
  endif
  plot (t, values(:, channels + 1), style);
  xlabel ("t");
  ylabel ("value");
  grid on;
  names = arrayfun (@(c) sprintf ("channel %d", c), channels, "UniformOutput", false);
  legend (names, "location", "northeastoutside");
  if (! isempty (title_text))
    title (title_text);
  endif
  ## gnuplot draws the PNG itself through its cairo terminal, with no
  ## Ghostscript in between; other toolkits print PNG on their own.
  if (strcmp (get (fig, "__graphics_toolkit__"), "gnuplot"))
    print (fig, png_file, "-dpngcairo");
  else
    print (fig, png_file, "-dpng");
  endif
endfunction

## The numbers of each line of the data file, one row per line.
function values = read_values (data_file)
  [fid, msg] = fopen (data_file, "r");
  if (fid < 0)
    error ("vornalek:file", "vornalek_plot: cannot open %s: %s", data_file, msg);
  endif
  text = fread (fid, Inf, "*char")';
  fclose (fid);

  lines = strsplit (text, "\n");
  if (! isempty (lines) && isempty (lines{end}))
    lines(end) = [];
  endif
  if (isempty (lines))
    error ("vornalek:file", "vornalek_plot: %s holds no line", data_file);
  endif

  number = '[-+]?(?:(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|inf|nan)';
  values = [];
  for r = 1:numel (lines)
    row = str2double (regexpi (lines{r}, number, "match"));
    if (r == 1)
      if (isempty (row))
        error ("vornalek:file", "vornalek_plot: line 1 of %s holds no number", data_file);
      endif
      values = zeros (numel (lines), numel (row));
    elseif (numel (row) != columns (values))
      error ("vornalek:file", "vornalek_plot: line %d of %s holds %d values, line 1 holds %d",
             r, data_file, numel (row), columns (values));
    endif
    values(r, :) = row;
  endfor
endfunction
