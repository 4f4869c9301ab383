## -*- texinfo -*-
## @deftypefn  {} {} vornalek_plot (@var{data_file}, @var{t_start}, @var{ts}, @var{png_file})
## @deftypefnx {} {} vornalek_plot (@dots{}, @var{title_text})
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
## Works without a display: the figure is never shown.
## @end deftypefn

function [t, values] = vornalek_plot (data_file, t_start, ts, png_file, title_text)
  if (nargin < 4 || nargin > 5)
    print_usage ();
  endif
  if (! ischar (data_file) || ! ischar (png_file))
    error ("vornalek_plot: DATA_FILE and PNG_FILE must be file names");
  endif
  if (! (isnumeric (t_start) && isscalar (t_start) && isreal (t_start) && isfinite (t_start)))
    error ("vornalek_plot: T_START must be a finite real number");
  endif
  if (! (isnumeric (ts) && isscalar (ts) && isreal (ts) && isfinite (ts) && ts > 0))
    error ("vornalek_plot: TS must be a finite real number above zero");
  endif

  values = read_values (data_file);
  t = t_start + (0:rows (values) - 1)' * ts;

  ## The gnuplot toolkit, the one that draws without a display, warns that
  ## it is not maintained; the picture it makes is all we need of it.
  warning_state = warning ("off", "Octave:gnuplot-graphics");
  restore_warning = onCleanup (@() warning (warning_state));
  fig = figure ("visible", "off", "position", [0 0 960 540]);
  close_figure = onCleanup (@() close (fig));

  ## A dot per sample slot while the dots stay apart.
  style = "-";
  if (rows (values) <= 200)
    style = ".-";
  endif
  plot (t, values, style);
  xlabel ("t");
  ylabel ("value");
  grid on;
  names = arrayfun (@(c) sprintf ("channel %d", c), 0:columns (values) - 1,
                    "UniformOutput", false);
  legend (names, "location", "northeastoutside");
  if (nargin == 5)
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
    error ("vornalek_plot: cannot open %s: %s", data_file, msg);
  endif
  text = fread (fid, Inf, "*char")';
  fclose (fid);

  lines = strsplit (text, "\n");
  if (! isempty (lines) && isempty (lines{end}))
    lines(end) = [];
  endif
  if (isempty (lines))
    error ("vornalek_plot: %s holds no line", data_file);
  endif

  number = '[-+]?(?:(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|inf|nan)';
  values = [];
  for r = 1:numel (lines)
    row = str2double (regexpi (lines{r}, number, "match"));
    if (r == 1)
      if (isempty (row))
        error ("vornalek_plot: line 1 of %s holds no number", data_file);
      endif
      values = zeros (numel (lines), numel (row));
    elseif (numel (row) != columns (values))
      error ("vornalek_plot: line %d of %s holds %d values, line 1 holds %d",
             r, data_file, numel (row), columns (values));
    endif
    values(r, :) = row;
  endfor
endfunction
