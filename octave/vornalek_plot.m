## SPDX-License-Identifier: MIT

## -*- texinfo -*-
## @deftypefn  {} {} vornalek_plot (@var{data_file}, @var{t_start}, @var{ts}, @var{picture})
## @deftypefnx {} {} vornalek_plot (@dots{}, @var{title_text})
## @deftypefnx {} {} vornalek_plot (@dots{}, @var{channels})
## @deftypefnx {} {} vornalek_plot (@dots{}, @var{title_text}, @var{channels})
## @deftypefnx {} {} vornalek_plot (@dots{}, "NumberFormat", @var{number_format})
## @deftypefnx {} {} vornalek_plot (@dots{}, "OutputType", @var{type})
## @deftypefnx {} {[@var{t}, @var{values}] =} vornalek_plot (@dots{})
## Plot a data file written by the vornalek block against time and save the
## picture as a PNG or SVG file.
##
## Line r of @var{data_file} (counted from 0, as the block counts its rows)
## is the sample slot at time @code{@var{t_start} + r * @var{ts}}; each
## channel becomes one line of the plot, named "channel c" with c counted
## from 0. The picture looks as the test bench's @code{vornalek-sim plot}
## draws it: 960 x 540, the data file's name as the title (or
## @var{title_text}), the axes labelled t and value, a grid, the channels' names
## outside on the right.
##
## The values are read by @code{vornalek_read}: with "NumberFormat", the
## block's NUMBER_FORMAT, each value as its conversion wrote it (%x as
## hexadecimal, say); without it, as decimal numbers, and a number that
## runs into other text (@code{1f}, @code{5-3}) is refused. With
## "OutputType", integers are read back in that type (see vornalek_read).
##
## The picture's kind comes from the extension of @var{picture}: .png or
## .svg (in any case); any other is refused. The picture is drawn into a
## temporary file of vornalek_plot's own naming in the picture's folder,
## checked to be complete, and then renamed to @var{picture}, so the name
## is never read by Octave's print nor by gnuplot, and a picture that
## could not be drawn whole leaves nothing under that name.
##
## @var{channels}, a vector of channel numbers counted from 0, plots those
## channels alone; @var{t} and @var{values} are always every row and every
## channel of the file (row 1 of @var{values} is line 0 of the file).
##
## Works without a display: the figure is never shown. Errors carry the
## identifiers vornalek:usage (a wrong number of arguments), vornalek:argument
## (an argument it refuses) and vornalek:file (a data file it cannot read or
## a picture it cannot write).
## @seealso{vornalek_read, vornalek_sim}
## @end deftypefn

function [t, values] = vornalek_plot (data_file, t_start, ts, picture, varargin)
  usage = "usage: [t, values] = vornalek_plot (data_file, t_start, ts, picture, [title_text], [channels], [\"NumberFormat\", number_format], [\"OutputType\", type])";
  if (nargin < 4)
    error ("vornalek:usage", usage);
  endif
  ## The option pair comes last.
  read_args = {};
  type_args = {};
  for pass = 1:2
    if (numel (varargin) >= 2 && ischar (varargin{end - 1})
        && strcmpi (varargin{end - 1}, "NumberFormat") && isempty (read_args))
      read_args = varargin(end);
      varargin(end - 1:end) = [];
    elseif (numel (varargin) >= 2 && ischar (varargin{end - 1})
            && strcmpi (varargin{end - 1}, "OutputType") && isempty (type_args))
      type_args = varargin(end - 1:end);
      varargin(end - 1:end) = [];
    endif
  endfor
  if (isempty (read_args) && ! isempty (type_args))
    read_args = {[]};
  endif
  read_args = [read_args, type_args];
  if (numel (varargin) > 2)
    error ("vornalek:usage", usage);
  endif
  if (! ischar (data_file) || ! ischar (picture))
    error ("vornalek:argument", "vornalek_plot: DATA_FILE and PICTURE must be file names");
  endif
  if (! (isnumeric (t_start) && isscalar (t_start) && isreal (t_start) && isfinite (t_start)))
    error ("vornalek:argument", "vornalek_plot: T_START must be a finite real number");
  endif
  if (! (isnumeric (ts) && isscalar (ts) && isreal (ts) && isfinite (ts) && ts > 0))
    error ("vornalek:argument", "vornalek_plot: TS must be a finite real number above zero");
  endif
  title_text = data_file;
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
      error ("vornalek:argument", "vornalek_plot: after PICTURE come TITLE_TEXT, a text, and CHANNELS, channel numbers");
    endif
  endfor
  [folder, file_name, kind] = picture_target (picture);

  try
    values = vornalek_read (data_file, read_args{:});
  catch err
    error (err.identifier, "%s", regexprep (err.message, '^vornalek_read:', 'vornalek_plot:'));
  end_try_catch
  t = t_start + (0:rows (values) - 1)' * ts;
  if (isempty (channels))
    channels = 0:columns (values) - 1;
  elseif (any (channels >= columns (values)))
    error ("vornalek:argument", "vornalek_plot: %s holds channels 0 to %d, not channel %d",
           data_file, columns (values) - 1, max (channels));
  endif
  if (same_file (picture, data_file))
    error ("vornalek:argument", "vornalek_plot: the picture %s is the data file itself", picture);
  endif

  ## The gnuplot toolkit, the one that draws without a display, warns that
  ## it is not maintained; the picture it makes is all we need of it. print
  ## warns when Ghostscript is missing, which the pictures made below do
  ## not need.
  warning_state = warning ();
  warning ("off", "Octave:gnuplot-graphics");
  warning ("off", "print:nogs");
  restore_warning = onCleanup (@() warning (warning_state));
  fig = figure ("visible", "off", "position", [0 0 960 540]);
  close_figure = onCleanup (@() close (fig));

  plot (t, values(:, channels + 1), "-");
  xlabel ("t", "interpreter", "none");
  ylabel ("value", "interpreter", "none");
  grid on;
  names = arrayfun (@(c) sprintf ("channel %d", c), channels, "UniformOutput", false);
  legend (names, "location", "northeastoutside", "interpreter", "none");
  title (title_text, "interpreter", "none");
  draw_picture (fig, folder, file_name, kind, picture);
endfunction

## The folder, the file name and the kind ("png" or "svg") of the picture.
## A relative folder is written with "./" before it so that nothing reads a
## leading ~ as a home folder.
function [folder, file_name, kind] = picture_target (picture)
  if (isempty (picture) || rows (picture) > 1)
    error ("vornalek:argument", "vornalek_plot: PICTURE must be a file name");
  endif
  [folder, base, ext] = fileparts (picture);
  kind = lower (ext);
  if (! any (strcmp (kind, {".png", ".svg"})))
    error ("vornalek:argument",
           "vornalek_plot: the picture %s must end in .png or .svg, the kinds it can draw",
           picture);
  endif
  kind = kind(2:end);
  if (isempty (folder))
    folder = ".";
  elseif (folder(1) != "/")
    folder = ["./" folder];
  endif
  file_name = [base ext];
endfunction

## True when both names are one file (the same device and inode).
function same = same_file (a, b)
  same = false;
  [sa, ea] = stat (relative_safe (a));
  [sb, eb] = stat (relative_safe (b));
  if (ea == 0 && eb == 0)
    same = sa.dev == sb.dev && sa.ino == sb.ino;
  endif
endfunction

function name = relative_safe (name)
  if (! isempty (name) && name(1) != "/")
    name = ["./" name];
  endif
endfunction

## Prints the figure into a temporary file in FOLDER, from within FOLDER so
## that the only name print and gnuplot see is that file's, checks that the
## picture is whole, then renames it to FILE_NAME there.
function draw_picture (fig, folder, file_name, kind, picture)
  here = pwd ();
  try
    cd (folder);
  catch err
    ## cd's message ends with the system's reason.
    error ("vornalek:file", "vornalek_plot: cannot write the picture %s: %s", picture,
           regexprep (err.message, '^.*: ', ''));
  end_try_catch
  temporary = sprintf ("vornalek-plot-%d-%s.%s", getpid (),
                       sprintf ("%02x", randi ([0 255], 1, 6)), kind);
  ## The temporary file by its whole name, for removing it from anywhere.
  temporary_path = [pwd() "/" temporary];
  unwind_protect
    [fid, msg] = fopen (temporary, "w");
    if (fid < 0)
      error ("vornalek:file", "vornalek_plot: cannot write the picture %s: %s", picture, msg);
    endif
    fclose (fid);
    if (strcmp (kind, "svg"))
      device = "-dsvg";
    elseif (strcmp (get (fig, "__graphics_toolkit__"), "gnuplot"))
      ## gnuplot draws the PNG itself through its cairo terminal, with no
      ## Ghostscript in between; other toolkits print PNG on their own.
      device = "-dpngcairo";
    else
      device = "-dpng";
    endif
    print (fig, temporary, device);
    if (! picture_whole (temporary, kind))
      error ("vornalek:file",
             "vornalek_plot: the picture %s could not be drawn whole; nothing was written",
             picture);
    endif
    [err, msg] = rename (temporary, ["./" file_name]);
    if (err != 0)
      error ("vornalek:file", "vornalek_plot: cannot write the picture %s: %s", picture, msg);
    endif
  unwind_protect_cleanup
    cd (here);
    if (exist (temporary_path, "file"))
      unlink (temporary_path);
    endif
  end_unwind_protect
endfunction

## A PNG ends with its IEND chunk; an SVG document with its closing tag.
function whole = picture_whole (name, kind)
  whole = false;
  fid = fopen (name, "r");
  if (fid < 0)
    return;
  endif
  bytes = fread (fid, Inf, "uint8=>uint8")';
  fclose (fid);
  if (strcmp (kind, "png"))
    signature = uint8 ([137 80 78 71 13 10 26 10]);
    iend = uint8 ([0 0 0 0 73 69 78 68 174 66 96 130]);
    whole = (numel (bytes) >= 20 && isequal (bytes(1:8), signature)
             && isequal (bytes(end - 11:end), iend));
  else
    text = strtrim (char (bytes));
    whole = (! isempty (regexp (text, '^<\?xml', "once")) && numel (text) >= 6
             && strcmp (text(end - 5:end), "</svg>"));
  endif
endfunction
