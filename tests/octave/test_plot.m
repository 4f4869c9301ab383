## SPDX-License-Identifier: MIT

## vornalek_plot: a data file read back against time, and the PNG it saves
## without a display.
1;

function write_file (name, text)
  fid = fopen (name, "w");
  fprintf (fid, "%s", text);
  fclose (fid);
endfunction

png_signature = uint8 ([137 80 78 71 13 10 26 10]);

## A recording of two channels from a whole simulation, plotted back.
msg = vornalek_sim (struct ("StopTime", 1, "Input", [0 1 -1; 0.5 2.5 -2]),
                    2, [0.25 1.25], 0.25, "rec.txt", "%g, ", 0);
expect_equal (msg, "", "recording: message");
if (exist ("rec.png", "file"))
  delete ("rec.png");
endif
## The first picture of the session is drawn without a warning (print's
## note on a missing Ghostscript included).
lastwarn ("");
[t, values] = vornalek_plot ("rec.txt", 0.25, 0.25, "rec.png", "two channels");
[warning_text, warning_id] = lastwarn ();
expect_equal (warning_text, "", ["no warning: " warning_id]);
expect_equal (t, [0.25; 0.5; 0.75; 1; 1.25], "times of the rows");
expect_equal (values, [1 -1; 2.5 -2; 2.5 -2; 2.5 -2; 0 0], "values of the rows");
fid = fopen ("rec.png", "r");
head = fread (fid, 8, "uint8=>uint8")';
fclose (fid);
expect_equal (head, png_signature, "the picture is a PNG file");

## Numbers as the usual conversions print them, text around them ignored.
write_file ("fmt.txt", "v=1.5e+00 V; v=-2 V;\nv=inf V; v=nan V;\nv=.25 V; v=+7 V;\n");
[t, values] = vornalek_plot ("fmt.txt", 0, 2, "fmt.png");
expect_equal (t, [0; 2; 4], "times from T_start 0 and Ts 2");
expect_equal (values(:, 1), [1.5; Inf; 0.25], "channel 0 read back");
expect_equal (isnan (values(:, 2)), [false; true; false], "NaN read back");

## Files it cannot plot, and arguments it refuses.
write_file ("ragged.txt", "1 2\n3\n");
write_file ("empty.txt", "");
write_file ("words.txt", "no numbers here\n");
refusals = {
  "lines of unequal length", {"ragged.txt", 0, 1, "x.png"}, ...
      "vornalek_plot: line 2 of ragged.txt holds 1 values, line 1 holds 2"
  "an empty file",           {"empty.txt", 0, 1, "x.png"},  "vornalek_plot: empty.txt holds no line"
  "a line without numbers",  {"words.txt", 0, 1, "x.png"}, ...
      "vornalek_plot: line 1 of words.txt holds no number"
  "a sample time of 0",      {"fmt.txt", 0, 0, "x.png"}, ...
      "vornalek_plot: TS must be a finite real number above zero"
  "a text start time",       {"fmt.txt", "0", 1, "x.png"}, ...
      "vornalek_plot: T_START must be a finite real number"
};
if (exist ("x.png", "file"))
  delete ("x.png");
endif
for k = 1:rows (refusals)
  expect_equal (raised_message (@vornalek_plot, 0, refusals{k, 2}{:}), refusals{k, 3}, refusals{k, 1});
endfor
expect_equal (exist ("x.png", "file"), 0, "no picture from a refused call");

## A list of channels plots those alone; the values returned are the file's.
write_file ("three.txt", "1 2 3\n4 5 6\n");
for channels = {1, [2 0], [0 1 2]}
  if (exist ("some.png", "file"))
    delete ("some.png");
  endif
  [t, values] = vornalek_plot ("three.txt", 0, 1, "some.png", channels{1});
  expect_equal (values, [1 2 3; 4 5 6], ["channels " mat2str(channels{1}) ": values"]);
  expect_equal (exist ("some.png", "file"), 2, ["channels " mat2str(channels{1}) ": picture"]);
endfor
[t, values] = vornalek_plot ("three.txt", 0, 1, "some.png", "channel 1", 1);
expect_equal (t, [0; 1], "a title and a channel");

## Every refusal carries an identifier ("" where the message is tested
## above or is the system's).
identified = {
  "too few arguments",   {"three.txt", 0, 1},                         "", "vornalek:usage"
  "too many arguments",  {"three.txt", 0, 1, "x.png", "t", 1, 2},     "", "vornalek:usage"
  "channel 3 of 3",      {"three.txt", 0, 1, "x.png", [0 3]}, ...
      "vornalek_plot: three.txt holds channels 0 to 2, not channel 3", "vornalek:argument"
  "channel -1",          {"three.txt", 0, 1, "x.png", -1}, ...
      "vornalek_plot: CHANNELS must be channel numbers from 0", "vornalek:argument"
  "channel 0.5",         {"three.txt", 0, 1, "x.png", 0.5}, ...
      "vornalek_plot: CHANNELS must be channel numbers from 0", "vornalek:argument"
  "channels before the title", {"three.txt", 0, 1, "x.png", 1, "t"}, ...
      "vornalek_plot: after PNG_FILE come TITLE_TEXT, a text, and CHANNELS, channel numbers", "vornalek:argument"
  "a sample time of 0",  {"fmt.txt", 0, 0, "x.png"},                  "", "vornalek:argument"
  "a missing file",      {"missing.txt", 0, 1, "x.png"},             "", "vornalek:file"
  "lines of unequal length", {"ragged.txt", 0, 1, "x.png"},          "", "vornalek:file"
};
for k = 1:rows (identified)
  [msg, id] = raised_message (@vornalek_plot, 0, identified{k, 2}{:});
  expect_equal (id, identified{k, 4}, ["identifier: " identified{k, 1}]);
  if (! isempty (identified{k, 3}))
    expect_equal (msg, identified{k, 3}, ["message: " identified{k, 1}]);
  endif
endfor
expect_equal (exist ("x.png", "file"), 0, "no picture from a refused call");

## The demo's identifiers.
[~, id] = raised_message (@vornalek_demo, 0);
expect_equal (id, "vornalek:usage", "vornalek_demo without a file name");
