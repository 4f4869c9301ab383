## SPDX-License-Identifier: MIT

## -*- texinfo -*-
## @deftypefn  {} {@var{values} =} vornalek_read (@var{data_file})
## @deftypefnx {} {@var{values} =} vornalek_read (@var{data_file}, @var{number_format})
## @deftypefnx {} {[@var{values}, @var{t}] =} vornalek_read (@var{data_file}, @var{number_format}, @var{t_start}, @var{ts})
## @deftypefnx {} {@dots{} =} vornalek_read (@dots{}, "OutputType", @var{type})
## Read a data file written by the vornalek block back into a matrix.
##
## Row r of @var{values} is the r-th line of @var{data_file}, the block's
## row r - 1 (the block counts its rows and channels from 0), the sample
## slot at time T_start + (r - 1) * Ts; column c is channel c - 1. Every
## line must hold as many values as the first.
##
## With @var{number_format}, the block's NUMBER_FORMAT that wrote the file,
## each line must be that format repeated once per channel, and each value
## is read the way its conversion wrote it, as the block's table of
## conversions (@code{vornalek_conversions}) describes it: %x and %X as
## hexadecimal, %o as octal, %d, %i and %u as decimal integers, %c as the
## character's code, %a as a hexadecimal floating value, %e, %f and %g as
## decimal numbers (inf and nan included). Text, padding and signs are taken as the format puts
## them, so @code{"%d-"} reads @code{5-3-} as 5 and 3.
##
## With @var{t_start} and @var{ts} (the block's T_start and Ts), @var{t} is
## the column of the rows' times, @code{@var{t_start} + (0:R-1)' * @var{ts}}
## for the file's R lines; give [] as @var{number_format} to read decimals.
## A file written with @code{"%.17g "} reads back exactly: every value is the
## double the block recorded.
##
## Octave's own @code{load}, @code{dlmread} and @code{fscanf (fid, "%f")}
## read a file of decimal numbers exactly too; @code{textscan} does not (it
## rounds some 17-digit values to a neighbouring double).
##
## Without @var{number_format}, each value must be a decimal number standing
## apart from the text around it: a number that runs into a letter, a digit
## or a sign (@code{1f}, @code{5-3}) is refused, as it is no decimal number
## the file can be read by. Give the file's format for such files.
##
## With the option pair @code{"OutputType", @var{type}} last (the name of
## the output type the file was written from, such as "int16"), integer
## values are read back in that type: the bits the block printed under %x,
## %o or %u cut to the type's width and signed as the type is, so that
## @code{ffffffff} under %x is -1 for int16 data. Without it, values under
## %u %o %x %X are read as unsigned, with the warning vornalek:unsigned.
##
## Errors carry the identifiers vornalek:usage (a wrong number of
## arguments), vornalek:argument (a format it cannot read by) and
## vornalek:file (a file it cannot open or read).
## @seealso{vornalek_sim, vornalek_plot}
## @end deftypefn

function [values, t] = vornalek_read (data_file, varargin)
  ## The option pair comes last.
  nargs = nargin;
  output_type = "";
  if (numel (varargin) >= 2 && ischar (varargin{end - 1})
      && strcmpi (varargin{end - 1}, "OutputType"))
    output_type = varargin{end};
    varargin(end - 1:end) = [];
    nargs -= 2;
    if (! ischar (output_type) || ! any (strcmp (output_type, integer_types ()(:, 1)))
        && ! any (strcmp (output_type, {"double", "single"})))
      error ("vornalek:argument",
             "vornalek_read: OUTPUT_TYPE must name the output type the file was written from: double, single, int8, uint8, int16, uint16, int32, uint32 or boolean");
    endif
  endif
  if (nargs > 1)
    number_format = varargin{1};
  endif
  if (nargs == 4)
    [t_start, ts] = varargin{2:3};
  endif
  if (nargs < 1 || nargs == 3 || nargs > 4 || (nargout > 1 && nargs < 4))
    error ("vornalek:usage",
           "usage: values = vornalek_read (data_file, [number_format]) or [values, t] = vornalek_read (data_file, number_format, t_start, ts)");
  endif
  if (nargs == 4 && ! (isnumeric (t_start) && isreal (t_start) && isscalar (t_start)
                        && isnumeric (ts) && isreal (ts) && isscalar (ts)))
    error ("vornalek:argument", "vornalek_read: T_START and TS must be real numbers");
  endif
  if (! ischar (data_file) || rows (data_file) > 1 || isempty (data_file))
    error ("vornalek:argument", "vornalek_read: DATA_FILE must be a file name");
  endif
  if (nargs > 1 && ! (isnumeric (number_format) && isempty (number_format)))
    if (! ischar (number_format) || rows (number_format) > 1)
      error ("vornalek:argument", "vornalek_read: NUMBER_FORMAT must be a text");
    endif
    reader = format_reader (number_format);
  else
    reader = [];
  endif

  [fid, msg] = fopen (data_file, "r");
  if (fid < 0)
    error ("vornalek:file", "vornalek_read: cannot open %s: %s", data_file, msg);
  endif
  text = fread (fid, Inf, "*char")';
  fclose (fid);

  ## A data file written on Windows ends its lines with CR LF.
  text = strrep (text, "\r\n", "\n");
  if (! isempty (text) && text(end) == "\n")
    text(end) = [];
  endif
  if (isempty (text))
    error ("vornalek:file", "vornalek_read: %s holds no line", data_file);
  endif
  ## Where each line starts and ends in the text; the whole file is read by
  ## one search, and each value found is put in its line.
  breaks = find (text == "\n");
  lines.starts = [1, breaks + 1];
  lines.ends = [breaks - 1, length(text)];
  lines.text = text;
  lines.file = data_file;
  if (isempty (reader))
    [found, line_of] = decimal_values (lines);
  else
    [found, line_of] = formatted_values (lines, reader);
  endif

  counts = accumarray (line_of(:), 1, [numel(lines.starts), 1])';
  if (counts(1) == 0)
    error ("vornalek:file", "vornalek_read: line 1 of %s holds no number", data_file);
  endif
  r = find (counts != counts(1), 1);
  if (! isempty (r))
    error ("vornalek:file", "vornalek_read: line %d of %s holds %d values, line 1 holds %d",
           r, data_file, counts(r), counts(1));
  endif
  if (! isempty (reader) && ! reader.rule.floating && ! reader.rule.character)
    if (! isempty (output_type))
      found = in_output_type (found, output_type);
    elseif (! reader.rule.signed)
      warning ("vornalek:unsigned",
               "vornalek_read: the values under \"%s\" are read as unsigned; give \"OutputType\", \"int16\" (or int8, int32) for signed data",
               reader.format);
    endif
  endif
  values = reshape (found, counts(1), numel (counts))';
  if (nargs == 4)
    t = double (t_start) + (0:rows (values) - 1)' * double (ts);
  endif
endfunction

## The line of each position P of the text.
function r = line_at (lines, p)
  r = lookup (lines.starts, p);
endfunction

## The decimal numbers of the text and their lines; a number that runs
## into a letter, a digit, a point or a sign is refused with the word it
## stands in.
function [found, line_of] = decimal_values (lines)
  text = lines.text;
  number = '[-+]?(?:(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|inf|nan)';
  [tokens, starts, ends] = regexpi (text, number, "match", "start", "end");
  padded = [" " text " "];
  before = padded(starts);
  after = padded(ends + 2);
  glued = isalnum (before) | before == "." | isalnum (after) | ismember (after, ".+-");
  k = find (glued, 1);
  if (! isempty (k))
    error ("vornalek:file",
           "vornalek_read: line %d of %s: \"%s\" is not a decimal number; give the number format the file was written with",
           line_at (lines, starts(k)), lines.file, word_at (text, starts(k)));
  endif
  found = str2double (tokens);
  line_of = line_at (lines, starts);
endfunction

## The blank-separated word of LINE around position P, at most 40
## characters.
function word = word_at (line, p)
  first = p;
  while (first > 1 && ! isspace (line(first - 1)))
    first -= 1;
  endwhile
  last = p;
  while (last < length (line) && ! isspace (line(last + 1)))
    last += 1;
  endwhile
  word = line(first:last);
  if (length (word) > 40)
    word = [word(1:40) "..."];
  endif
endfunction

## The reader of a number format: a pattern for one value with its text
## around it, and the conversion that reads the value.
function reader = format_reader (number_format)
  ## The block's table of conversions gives the letters and how each writes.
  rules = vornalek_conversions ();
  letters = [rules.letter];
  literal = {"", ""};
  conversion = "";
  flags = "";
  k = 1;
  n = length (number_format);
  while (k <= n)
    c = number_format(k);
    if (c != "%")
      literal{1 + ! isempty (conversion)} = [literal{1 + ! isempty (conversion)} c];
      k += 1;
      continue;
    endif
    if (k < n && number_format(k + 1) == "%")
      literal{1 + ! isempty (conversion)} = [literal{1 + ! isempty (conversion)} "%"];
      k += 2;
      continue;
    endif
    spec = regexp (number_format(k:end),
                   ['^%[-+ #0]*\d*(?:\.\d*)?(?:hh|h|ll|l|L)?[' letters ']'], "match", "once");
    if (isempty (spec) || ! isempty (conversion))
      error ("vornalek:argument",
             "vornalek_read: the number format \"%s\" is not one the block writes with (one conversion of %s); read the file without a format",
             number_format, strjoin (cellstr (letters(:))', " "));
    endif
    flags = regexp (spec, '^%[-+ #0]*', "match", "once");
    conversion = spec(end);
    k += length (spec);
  endwhile
  if (isempty (conversion))
    error ("vornalek:argument",
           "vornalek_read: the number format \"%s\" holds no conversion, so the file holds no value",
           number_format);
  endif

  float = '(?:(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[iI][nN][fF]|[nN][aA][nN])';
  rule = rules(letters == conversion);
  if (rule.character)
    value = '[^\n]';
  elseif (rule.floating && rule.base == 16)
    value = ['[-+ ]?(?:0[xX][0-9a-fA-F]+(?:\.[0-9a-fA-F]*)?[pP][-+]?\d+|[iI][nN][fF]|[nN][aA][nN])'];
  elseif (rule.floating)
    value = ['[-+ ]?' float];
  else
    digits = {'[0-7]+', '\d+', '(?:0[xX])?[0-9a-fA-F]+'}{[8 10 16] == rule.base};
    if (rule.signed)
      value = ['[-+ ]?' digits];
    else
      value = digits;
    endif
  endif
  ## The width pads with blanks before the value, after it with the - flag.
  if (any (flags == "-"))
    value = ['(' value ') *'];
  else
    value = [' *(' value ')'];
  endif
  reader.pattern = [regexptranslate("escape", literal{1}) value ...
                    regexptranslate("escape", literal{2})];
  reader.conversion = conversion;
  reader.rule = rule;
  reader.format = number_format;
endfunction

## The values of the text written by the reader's format and their lines:
## each line must be the format repeated, nothing before, between or after.
function [found, line_of] = formatted_values (lines, reader)
  text = lines.text;
  [tokens, starts, ends] = regexp (text, reader.pattern, "tokens", "start", "end");
  line_of = line_at (lines, starts);
  ## Where each value's text must start: at its line's start, or right
  ## after the value before it on the same line.
  expected = lines.starts(line_of);
  same_line = [false, line_of(2:end) == line_of(1:end - 1)];
  previous_end = [0, ends(1:end - 1)];
  expected(same_line) = previous_end(same_line) + 1;
  ## Where each line's text must end: after its last value.
  last_end = lines.starts - 1;
  last_end(line_of) = ends;
  bad_starts = starts != expected;
  bad_lines = [line_of(bad_starts), find(last_end != lines.ends)];
  if (! isempty (bad_lines))
    r = min (bad_lines);
    k = find (bad_starts & line_of == r, 1);
    if (isempty (k))
      p = last_end(r) + 1;
    else
      p = expected(k);
    endif
    error ("vornalek:file",
           "vornalek_read: line %d of %s: \"%s\" is not written by the number format \"%s\"",
           r, lines.file, word_at (text, p), reader.format);
  endif
  found = values_of ([tokens{:}], reader.rule);
endfunction

## The values' texts, read as their conversion's rule wrote them.
function v = values_of (texts, rule)
  if (isempty (texts))
    v = zeros (1, 0);
    return;
  endif
  if (rule.character)
    v = cellfun (@double, texts);
  elseif (rule.floating && rule.base == 16)
    v = cellfun (@(t) hex_float (strtrim (t)), texts);
  elseif (rule.floating || rule.base == 10)
    ## str2double passes over the blanks of the padding itself.
    v = str2double (texts);
  elseif (rule.base == 16)
    v = hex2dec (regexprep (strtrim (texts), '^0[xX]', ''))';
  else
    v = base2dec (strtrim (texts), rule.base)';
  endif
endfunction

## A %a text such as -0x1.8p+1: the hexadecimal digits scaled by the power
## of two.
function v = hex_float (text)
  p = find (text == "p" | text == "P", 1);
  if (isempty (p) || isempty (regexp (text, '^[-+ ]?0[xX]', "once")))
    v = str2double (text);
    return;
  endif
  negative = text(1) == "-";
  mantissa = regexprep (text(1:p - 1), '^[-+ ]?0[xX]', '');
  point = find (mantissa == ".", 1);
  fraction_digits = 0;
  if (! isempty (point))
    fraction_digits = length (mantissa) - point;
    mantissa(point) = [];
  endif
  v = 0;
  for d = mantissa
    v = v * 16 + hex2dec (d);
  endfor
  v = v * 2 ^ (str2double (text(p + 1:end)) - 4 * fraction_digits);
  if (negative)
    v = -v;
  endif
endfunction

## The integer types: name, bits, signed.
function types = integer_types ()
  types = {"int8", 8, true; "uint8", 8, false; "int16", 16, true; "uint16", 16, false;
           "int32", 32, true; "uint32", 32, false; "boolean", 8, false};
endfunction

## The values of integer texts in an output type: the argument's bits cut
## to the type's width, signed as the type is; floating types as they are.
function v = in_output_type (v, output_type)
  types = integer_types ();
  k = find (strcmp (output_type, types(:, 1)));
  if (isempty (k))
    return;
  endif
  width = 2 ^ types{k, 2};
  v = mod (v, width);
  if (types{k, 3})
    v(v >= width / 2) -= width;
  endif
endfunction
