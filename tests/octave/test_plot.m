## SPDX-License-Identifier: MIT

## vornalek_plot: a data file read back against time, and the PNG or SVG
## picture it saves without a display; vornalek_read, the reader it uses.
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
      "vornalek_plot: after PICTURE come TITLE_TEXT, a text, and CHANNELS, channel numbers", "vornalek:argument"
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

## The files of the current folder and of its subfolder "~", but "." and "..".
function names = folder_files ()
  listing = [dir(".")' dir("./~")'];
  names = sort ({listing(! [listing.isdir]).name});
endfunction

## Whether a PNG file is whole: its signature first, its IEND chunk last.
function whole = png_whole (name)
  bytes = uint8 (file_text (name));
  whole = (numel (bytes) > 20 && isequal (bytes(1:8), uint8 ([137 80 78 71 13 10 26 10]))
           && isequal (bytes(end - 11:end), uint8 ([0 0 0 0 73 69 78 68 174 66 96 130])));
endfunction

## Picture names reach neither print nor gnuplot: each picture is drawn
## under exactly the name given, runs no command, leaves no other file,
## and a ~ is a folder like any other.
mkdir ("./~");
write_file ("pic.txt", "1 2\n3 4\n");
before = folder_files ();
names = {"|touch INJECTED", "a''b.png", "'x.png", "~/x.png", "two words;id.png", "|touch X.png"};
for k = 1:numel (names)
  if (k == 1)
    ## A name without an extension is refused before anything is drawn.
    expect_equal (raised_message (@vornalek_plot, 0, "pic.txt", 0, 1, names{k}),
                  "vornalek_plot: the picture |touch INJECTED must end in .png or .svg, the kinds it can draw",
                  "a name without a picture's extension");
    continue;
  endif
  vornalek_plot ("pic.txt", 0, 1, names{k});
  ## "./" before the name, as fopen reads a leading ~ as the home folder.
  expect_equal (png_whole (["./" names{k}]), true, ["a whole PNG under the name " names{k}]);
endfor
expect_equal (folder_files (), sort ([before, {"a''b.png", "'x.png", "x.png", "two words;id.png", "|touch X.png"}]),
              "the folder holds the pictures and nothing else");

## The kind of picture comes from the extension; other kinds are refused.
vornalek_plot ("pic.txt", 0, 1, "pic.SVG");
svg = file_text ("pic.SVG");
expect_equal (strncmp (svg, "<?xml", 5) && ! isempty (strfind (svg, "<svg")), true, "an SVG file");
expect_equal (strtrim (svg)(end - 5:end), "</svg>", "the SVG is whole");
for name = {"pic.jpg", "pic.pdf", "pic.png.txt", "pic"}
  expect_equal (raised_message (@vornalek_plot, 0, "pic.txt", 0, 1, name{1}),
                ["vornalek_plot: the picture " name{1} " must end in .png or .svg, the kinds it can draw"],
                ["refused kind " name{1}]);
  expect_equal (exist (name{1}, "file"), 0, ["nothing written for " name{1}]);
endfor

## The look of the test bench's plot: the data file's name as the title,
## the time axis labelled t and the other value, the channels named from 0.
vornalek_plot ("pic.txt", 0, 1, "look.svg");
svg = file_text ("look.svg");
texts = regexp (svg, '<text[^>]*>(?:<tspan[^>]*>)?([^<]*)<', "tokens");
texts = cellfun (@(c) c{1}, texts, "UniformOutput", false);
expect_equal (any (strcmp (texts, "pic.txt")), true, "the data file's name as the title");
expect_equal (any (strcmp (texts, "t")), true, "the time axis labelled t");
expect_equal (any (strcmp (texts, "value")), true, "the value axis labelled value");
expect_equal ([any(strcmp (texts, "channel 0")), any(strcmp (texts, "channel 1"))], [true true],
              "the channels named from 0");
vornalek_plot ("pic.txt", 0, 1, "titled.svg", "my_title");
svg = file_text ("titled.svg");
expect_equal (! isempty (strfind (svg, ">my_title<")), true, "a title of the caller's, as typed");

## The picture never replaces the data file, whatever name it is given.
write_file ("data.png", "1 2\n");
expect_equal (raised_message (@vornalek_plot, 0, "data.png", 0, 1, "./data.png"),
              "vornalek_plot: the picture ./data.png is the data file itself", "the picture is the data file");
expect_equal (file_text ("data.png"), "1 2\n", "the data file is unchanged");
expect_equal (raised_message (@vornalek_plot, 0, "pic.txt", 0, 1, "nodir/x.png"),
              "vornalek_plot: cannot write the picture nodir/x.png: No such file or directory",
              "a picture in a missing folder");

## Values read the way the file's conversion wrote them.
readable = {
  "hexadecimal",         "1f 2a \nff 0 \n",           "%x ",     [31 42; 255 0]
  "upper hexadecimal",   "0X1F|0XA|\n",                "%#X|",    [31 10]
  "a sign after digits", "5-3-\n-1--2-\n",            "%d-",     [5 3; -1 -2]
  "left-justified",      "7    |-12  |\n",             "%-5d|",   [7 -12]
  "octal",               "017 010 \n",                 "%#o ",    [15 8]
  "unsigned",            "4294967295,0,\n",            "%u,",     [4294967295 0]
  "characters",          "AB\n",                       "%c",      [65 66]
  "hexadecimal floats",  "0x1.8p+1 -0x1p-2 \n",        "%a ",     [3 -0.25]
  "exponents and text",  "v=+1.50e+00;v=-inf;\n",      "v=%+.2e;", [1.5 -Inf]
  "a percent sign",      "2.5% 10% \n",                "%g%% ",   [2.5 10]
  "CR LF line ends",     "1 2 \r\n3 4 \r\n",           "%d ",     [1 2; 3 4]
};
for k = 1:rows (readable)
  write_file ("read.txt", readable{k, 2});
  expect_equal (vornalek_read ("read.txt", readable{k, 3}), readable{k, 4}, ["vornalek_read: " readable{k, 1}]);
endfor
write_file ("read.txt", "1f 2a \nff 0 \n");
[t, values] = vornalek_plot ("read.txt", 0, 1, "hex.png", "NumberFormat", "%x ");
expect_equal (values, [31 42; 255 0], "vornalek_plot reads by the format given");
[t, values] = vornalek_plot ("read.txt", 0, 1, "hex.png", "hex", [1], "NumberFormat", "%x ");
expect_equal (values, [31 42; 255 0], "a title and channels before the format");

## A recording of hexadecimal uint8 values, read back as the values recorded.
msg = vornalek_sim (struct ("StopTime", 1, "Input", [0 31 200; 0.5 255 0]),
                    2, [0 1], 0.5, "hex.txt", "%02x|", 4);
expect_equal (msg, "", "hexadecimal recording: message");
expect_equal (file_text ("hex.txt"), "1f|c8|\nff|00|\nff|00|\n", "hexadecimal recording: the file");
expect_equal (vornalek_read ("hex.txt", "%02x|"), [31 200; 255 0; 255 0], "hexadecimal recording read back");

## Signed data printed under %x %o %u read back in the output type given;
## without it as unsigned, which vornalek_read says once.
msg = vornalek_sim (struct ("StopTime", 1, "Input", [0 -1 -100; 0.5 32767 -32768]),
                    2, [0 1], 0.5, "hex16.txt", "%x ", 5);
expect_equal (msg, "", "int16 recording under %x: message");
expect_equal (file_text ("hex16.txt"), "ffffffff ffffff9c \n7fff ffff8000 \n7fff ffff8000 \n",
              "int16 recording under %x: the file");
expect_equal (vornalek_read ("hex16.txt", "%x ", "OutputType", "int16"),
              [-1 -100; 32767 -32768; 32767 -32768], "int16 recording read back as int16");
lastwarn ("");
[t, values] = vornalek_plot ("hex16.txt", 0, 0.5, "hex16.png", "NumberFormat", "%x ",
                             "OutputType", "int16");
expect_equal (values, [-1 -100; 32767 -32768; 32767 -32768], "vornalek_plot reads as int16");
expect_equal (lastwarn (), "", "no warning with the output type");
unsigned_values = vornalek_read ("hex16.txt", "%x ");
[warned, warned_id] = lastwarn ();
expect_equal (unsigned_values(1, :), [4294967295 4294967196], "without the type: unsigned");
expect_equal ({warned, warned_id},
              {"vornalek_read: the values under \"%x \" are read as unsigned; give \"OutputType\", \"int16\" (or int8, int32) for signed data", ...
               "vornalek:unsigned"}, "without the type: the warning");
expect_equal (vornalek_read ("hex16.txt", "%x ", 0, 0.5, "OutputType", "int16")(1, :), [-1 -100],
              "the type after the times");
write_file ("read.txt", "-1,5,\n");
expect_equal (vornalek_read ("read.txt", "%d,", "OutputType", "uint32"), [4294967295 5],
              "uint32 under %d");
[msg, id] = raised_message (@vornalek_read, 1, "read.txt", "%d,", "OutputType", "int64");
expect_equal ({msg, id}, {"vornalek_read: OUTPUT_TYPE must name the output type the file was written from: double, single, int8, uint8, int16, uint16, int32, uint32 or boolean", "vornalek:argument"}, "an unknown output type");
delete ("hex16.txt");
delete ("hex16.png");

## Every conversion of the block's table, written by the block and read
## back as the values recorded: a letter the table gains is read here too.
rules = vornalek_conversions ();
for k = 1:numel (rules)
  rule = rules(k);
  format = ["%" rule.letter " "];
  if (rule.character)
    [code, type, data, format] = deal (4, "uint8", [65 66; 67 68], ["%" rule.letter]);
  elseif (rule.floating)
    [code, type, data] = deal (1, "double", [1.5 -0.25; 3 -2]);
  else
    [code, type, data] = deal (5, "int16", [-1 -100; 7 300]);
  endif
  msg = vornalek_sim (struct ("StopTime", 0.5, "Input", [0 data(1, :); 0.5 data(2, :)]),
                      2, [0 0.5], 0.5, "table.txt", format, code);
  expect_equal (msg, "", ["the table's " format ": message"]);
  expect_equal (vornalek_read ("table.txt", format, "OutputType", type), data,
                ["the table's " format " read back"]);
endfor
delete ("table.txt");

## A %.17g recording reads back as the very doubles recorded, with the
## rows' times t = T_start + r * Ts.
recorded = [0 0.1 1/3; 0.25 pi -2/3e-300; 0.5 1e22/3 -0.7; 0.75 123456.789e10 exp(1)];
msg = vornalek_sim (struct ("StopTime", 1.5, "Input", recorded), 2, [0.5 1.5], 0.25, "exact.txt", "%.17g ", 1);
expect_equal (msg, "", "exact recording: message");
[values, t] = vornalek_read ("exact.txt", "%.17g ", 0.5, 0.25);
expect_equal (values(1:2, :), recorded(3:4, 2:3), "exact recording: the doubles recorded");
expect_equal (t, [0.5; 0.75; 1; 1.25; 1.5], "exact recording: the rows' times");
[values, t] = vornalek_read ("exact.txt", [], 0.5, 0.25);
expect_equal (values(1:2, :), recorded(3:4, 2:3), "exact recording read as decimals");
expect_equal (raised_message (@vornalek_read, 2, "exact.txt", "%.17g "),
              "usage: values = vornalek_read (data_file, [number_format]) or [values, t] = vornalek_read (data_file, number_format, t_start, ts)",
              "the times need T_start and Ts");

## Without a format, a number that runs into other text is refused, never
## read as another number; files it cannot read by a format are named.
refused = {
  "hexadecimal digits", "1f 2a \n", {}, "vornalek:file", ...
      "line 1 of read.txt: \"1f\" is not a decimal number; give the number format the file was written with"
  "a sign after digits", "5-3-\n", {}, "vornalek:file", ...
      "line 1 of read.txt: \"5-3-\" is not a decimal number; give the number format the file was written with"
  "another format's text", "1,2,\n", {"%d "}, "vornalek:file", ...
      "line 1 of read.txt: \"1,2,\" is not written by the number format \"%d \""
  "a string conversion", "1 \n", {"%s "}, "vornalek:argument", ...
      "the number format \"%s \" is not one the block writes with (one conversion of d i u o x X c e E f F g G a A); read the file without a format"
  "two conversions", "1 \n", {"%d %d"}, "vornalek:argument", ...
      "the number format \"%d %d\" is not one the block writes with (one conversion of d i u o x X c e E f F g G a A); read the file without a format"
  "no conversion", "x\n", {"x"}, "vornalek:argument", ...
      "the number format \"x\" holds no conversion, so the file holds no value"
};
for k = 1:rows (refused)
  write_file ("read.txt", refused{k, 2});
  [msg, id] = raised_message (@vornalek_read, 1, "read.txt", refused{k, 3}{:});
  expect_equal ({msg, id}, {["vornalek_read: " refused{k, 5}], refused{k, 4}},
                ["vornalek_read refuses " refused{k, 1}]);
  plot_format = {};
  if (! isempty (refused{k, 3}))
    plot_format = {"NumberFormat", refused{k, 3}{1}};
  endif
  [msg, id] = raised_message (@vornalek_plot, 0, "read.txt", 0, 1, "refused.png", plot_format{:});
  expect_equal ({msg, id}, {["vornalek_plot: " refused{k, 5}], refused{k, 4}},
                ["vornalek_plot refuses " refused{k, 1}]);
endfor
expect_equal (exist ("refused.png", "file"), 0, "no picture of a file it cannot read");

## A picture that print leaves cut short is refused and leaves nothing: the
## picture of that name keeps what it held, and no temporary file stays.
## A print of the suite's own stands in for Octave's; it writes the start
## of a PNG into the file it is given and notes the name.
mkdir ("cutprint");
write_file ("cutprint/print.m", strjoin ({
  "function print (fig, name, device)"
  "  global printed_name"
  "  printed_name = name;"
  "  fid = fopen (name, 'w');"
  "  fwrite (fid, uint8 ([137 80 78 71 13 10 26 10 0 0 0 13 73 72 68 82]));"
  "  fclose (fid);"
  "endfunction"
  ""}, "\n"));
write_file ("cut.png", "the old picture");
global printed_name
printed_name = "";
before = folder_files ();
warning ("off", "Octave:shadowed-function");
addpath (fullfile (pwd (), "cutprint"));
unwind_protect
  [msg, id] = raised_message (@vornalek_plot, 0, "pic.txt", 0, 1, "cut.png");
unwind_protect_cleanup
  rmpath (fullfile (pwd (), "cutprint"));
end_unwind_protect
expect_equal ({msg, id}, {"vornalek_plot: the picture cut.png could not be drawn whole; nothing was written", ...
                          "vornalek:file"}, "a picture cut short");
expect_equal (file_text ("cut.png"), "the old picture", "the picture of that name is unchanged");
expect_equal (folder_files (), before, "no temporary file left");
expect_equal (! isempty (regexp (printed_name, '^vornalek-plot-\d+-[0-9a-f]{12}\.png$', "once")), true,
              ["print is given a name of vornalek_plot's own, not the picture's: " printed_name]);
