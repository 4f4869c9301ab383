## -*- texinfo -*-
## @deftypefn  {} {@var{values} =} vornalek_read (@var{data_file})
## @deftypefnx {} {@var{values} =} vornalek_read (@var{data_file}, @var{number_format})
## Read a data file written by the vornalek block back into a matrix.
##
## Row r of @var{values} is the r-th line of @var{data_file}, the block's
## row r - 1 (the block counts its rows and channels from 0), the sample
## slot at time T_start + (r - 1) * Ts; column c is channel c - 1. Every
## line must hold as many values as the first.
##
## With @var{number_format}, the block's NUMBER_FORMAT that wrote the file,
## each line must be that format repeated once per channel, and each value
## is read the way its conversion wrote it: %x and %X as hexadecimal, %o as
## octal, %d, %i and %u as decimal integers, %c as the character's code, %a
## as a hexadecimal floating value, %e, %f and %g as decimal numbers (inf
## and nan included). Text, padding and signs are taken as the format puts
## them, so @code{"%d-"} reads @code{5-3-} as 5 and 3.
##
## Without @var{number_format}, each value must be a decimal number standing
## apart from the text around it: a number that runs into a letter, a digit
## or a sign (@code{1f}, @code{5-3}) is refused, as it is no decimal number
## the file can be read by. Give the file's format for such files.
##
## Errors carry the identifiers vornalek:usage (a wrong number of
## arguments), vornalek:argument (a format it cannot read by) and
## vornalek:file (a file it cannot open or read).
## @seealso{vornalek_sim, vornalek_plot}
## @end deftypefn

% SPDX-License-Identifier: MIT

function values = vornalek_read (data_file, number_format)
  if (nargin < 1 || nargin > 2)
    error ("vornalek:usage", "usage: values = vornalek_read (data_file, [number_format])");
  endif
  if (! ischar (data_file) || rows (data_file) > 1 || isempty (data_file))
    error ("vornalek:argument", "vornalek_read: DATA_FILE must be a file name");
  endif
  if (nargin > 1)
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

  lines = strsplit (text, "\n");
  if (! isempty (lines) && isempty (lines{end}))
    lines(end) = [];
  endif
  if (isempty (lines))
    error ("vornalek:file", "vornalek_read: %s holds no line", data_file);
  endif

  values = [];
  for r = 1:numel (lines)
    line = lines{r};
    ## A data file written on Windows ends its lines with CR LF.
    if (! isempty (line) && line(end) == "\r")
      line(end) = [];
    endif
    if (isempty (reader))
      row = decimal_values (line, r, data_file);
    else
      row = formatted_values (line, reader, r, data_file);
    endif
    if (r == 1)
      if (isempty (row))
        error ("vornalek:file", "vornalek_read: line 1 of %s holds no number", data_file);
      endif
      values = zeros (numel (lines), numel (row));
    elseif (numel (row) != columns (values))
      error ("vornalek:file", "vornalek_read: line %d of %s holds %d values, line 1 holds %d",
             r, data_file, numel (row), columns (values));
    endif
    values(r, :) = row;
  endfor
endfunction

## The decimal numbers of a line; a number that runs into a letter, a digit,
## a point or a sign is refused with the word it stands in.
function row = decimal_values (line, r, data_file)
  number = '[-+]?(?:(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|inf|nan)';
  [tokens, starts, ends] = regexpi (line, number, "match", "start", "end");
  for k = 1:numel (tokens)
    before = "";
    after = "";
    if (starts(k) > 1)
      before = line(starts(k) - 1);
    endif
    if (ends(k) < length (line))
      after = line(ends(k) + 1);
    endif
    glued_before = ! isempty (before) && (isalnum (before) || before == ".");
    glued_after = ! isempty (after) && (isalnum (after) || any (after == ".+-"));
    if (glued_before || glued_after)
      error ("vornalek:file",
             "vornalek_read: line %d of %s: \"%s\" is not a decimal number; give the number format the file was written with",
             r, data_file, word_at (line, starts(k)));
    endif
  endfor
  row = str2double (tokens);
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
                   '^%[-+ #0]*\d*(?:\.\d*)?(?:hh|h|ll|l|L)?[diuoxXcaAeEfFgG]', "match", "once");
    if (isempty (spec) || ! isempty (conversion))
      error ("vornalek:argument",
             "vornalek_read: the number format \"%s\" is not one the block writes with (one conversion of d i u o x X c a A e E f F g G); read the file without a format",
             number_format);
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
  switch (conversion)
    case {"d", "i"}
      value = '[-+ ]?\d+';
    case "u"
      value = '\d+';
    case "o"
      value = '[0-7]+';
    case {"x", "X"}
      value = '(?:0[xX])?[0-9a-fA-F]+';
    case "c"
      value = '[\s\S]';
    case {"a", "A"}
      value = ['[-+ ]?(?:0[xX][0-9a-fA-F]+(?:\.[0-9a-fA-F]*)?[pP][-+]?\d+|[iI][nN][fF]|[nN][aA][nN])'];
    otherwise
      value = ['[-+ ]?' float];
  endswitch
  ## The width pads with blanks before the value, after it with the - flag.
  if (any (flags == "-"))
    value = ['(' value ') *'];
  else
    value = [' *(' value ')'];
  endif
  reader.pattern = [regexptranslate("escape", literal{1}) value ...
                    regexptranslate("escape", literal{2})];
  reader.conversion = conversion;
  reader.format = number_format;
endfunction

## The values of a line written by the reader's format, in order; the line
## must be that format repeated, nothing before, between or after.
function row = formatted_values (line, reader, r, data_file)
  [tokens, starts, ends] = regexp (line, reader.pattern, "tokens", "start", "end");
  next = 1;
  for k = 1:numel (tokens)
    if (starts(k) != next)
      break;
    endif
    next = ends(k) + 1;
  endfor
  if (next <= length (line))
    error ("vornalek:file",
           "vornalek_read: line %d of %s: \"%s\" is not written by the number format \"%s\"",
           r, data_file, word_at (line, next), reader.format);
  endif
  row = zeros (1, numel (tokens));
  for k = 1:numel (tokens)
    row(k) = value_of (tokens{k}{1}, reader.conversion);
  endfor
endfunction

## One value's text, read as its conversion wrote it.
function v = value_of (text, conversion)
  text = strtrim (text);
  switch (conversion)
    case {"d", "i", "u"}
      v = str2double (text);
    case "o"
      v = base2dec (text, 8);
    case {"x", "X"}
      v = hex2dec (regexprep (text, '^0[xX]', ''));
    case "c"
      v = double (text);
      if (isempty (v))
        v = 32;
      endif
    case {"a", "A"}
      v = hex_float (text);
    otherwise
      v = str2double (text);
  endswitch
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
