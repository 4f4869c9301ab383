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
[t, values] = vornalek_plot ("rec.txt", 0.25, 0.25, "rec.png", "two channels");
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
