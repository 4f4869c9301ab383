## SPDX-License-Identifier: MIT

## Whole simulations through vornalek_sim in Octave: each run's message and
## the data file it leaves, compared byte for byte.
1;

function run_case (c)
  ## c: label, opts, params (1-by-6 cell), msg (expected), file, text
  ## (expected bytes of file; [] when the file must not exist).
  if (exist (c.file, "file"))
    delete (c.file);
  endif
  msg = vornalek_sim (c.opts, c.params{:});
  expect_equal (msg, c.msg, [c.label ": message"]);
  if (isempty (c.text) && ! ischar (c.text))
    expect_equal (exist (c.file, "file"), 0, [c.label ": no data file"]);
  else
    expect_equal (file_text (c.file), c.text, [c.label ": data file"]);
  endif
endfunction

function c = sim_case (label, opts, params, msg, file, text)
  c = struct ("label", label, "opts", opts, "params", {params}, "msg", msg,
              "file", file, "text", text);
endfunction

no_file = [];

## Sample slots, windows and the zero-order hold of the input.
geometry = {
  sim_case("[0 1], Ts 0.25: five rows, the hit at T_end included",
           struct("StopTime", 1, "Input", [0 1 2; 0.5 3 4; 1 5 6]),
           {2, [0 1], 0.25, "a.txt", "%g ", 0}, "",
           "a.txt", "1 2 \n1 2 \n3 4 \n3 4 \n5 6 \n")
  sim_case("[0 1], Ts 0.4: four rows, the last never written",
           struct("StopTime", 10, "Input", [0 1; 0.4 2; 0.8 3]),
           {1, [0 1], 0.4, "a.txt", "%g", 0}, "",
           "a.txt", "1\n2\n3\n0\n")
  sim_case("[0 1], Ts 0.3: four rows",
           struct("StopTime", 1, "Input", [0 1; 0.25 2; 0.55 3; 0.85 4]),
           {1, [0; 1], 0.3, "a.txt", "<%g>", 1}, "",
           "a.txt", "<1>\n<2>\n<3>\n<4>\n")
  sim_case("[0.125 1.125], Ts 0.25: row 0 before the first hit in the window",
           struct("StopTime", 2, "Input", [0 10; 0.5 20; 1 30]),
           {1, [0.125 1.125], 0.25, "a.txt", "%g;", 0}, "",
           "a.txt", "0;\n10;\n20;\n20;\n30;\n")
  sim_case("stop before T_end: the later rows stay zero",
           struct("StopTime", 0.5, "Input", [0 1 -1; 0.25 2 -2; 0.5 3 -3]),
           {2.7, [0 1], 0.25, "a.txt", "%g ", 0}, "",
           "a.txt", "1 -1 \n2 -2 \n3 -3 \n0 0 \n0 0 \n")
  sim_case("start after T_start: the earlier rows stay zero",
           struct("StartTime", 0.5, "StopTime", 1, "Input", [0 1; 0.75 2]),
           {1, [0 1], 0.25, "a.txt", "%g ", 0}, "",
           "a.txt", "0 \n0 \n1 \n2 \n2 \n")
  sim_case("a window that the run never reaches: zeros",
           struct("StopTime", 1, "Input", [0 9]),
           {1, [5 6], 0.5, "a.txt", "%.2f|", 0}, "",
           "a.txt", "0.00|\n0.00|\n0.00|\n")
  sim_case("without StopTime the run stops at the window's end",
           struct("Input", [0 1; 19.5 2]),
           {1, [0 20], 0.5, "a.txt", "%g ", 1}, "",
           "a.txt", [repmat("1 \n", 1, 39) "2 \n2 \n"])
  sim_case("without StopTime a window starting after 10 is reached",
           struct("Input", [0 3]),
           {1, [12 13], 0.5, "a.txt", "%g ", 1}, "",
           "a.txt", "3 \n3 \n3 \n")
  sim_case("the built-in signal when there is no input",
           struct("StopTime", 1),
           {2, [0 1], 0.5, "a.txt", "%.6f ", 0}, "",
           "a.txt", "0.000000 70.710678 \n30.901699 98.768834 \n58.778525 89.100652 \n")
  sim_case("given hit times: two hits in one slot, a NaN time stores nothing",
           struct("Times", [0 0.1 0.5 NaN], "Input", [0 1; 0.1 2; 0.5 3]),
           {1, [0 1], 0.25, "a.txt", "%g\n", 0}, "",
           "a.txt", "2\n\n0\n\n3\n\n0\n\n0\n\n")
};

## Output types: what the engine's port carries and how the format prints it.
types = {
  ## label                          type  input       format     line
  "double",                           0,  0.1,        "%.17g",   "0.10000000000000001"
  "single 0.1 widened exactly",       2,  0.1,        "%.10f",   "0.1000000015"
  "int8 -5 under %d",                 3,  -5,         "%d",      "-5"
  "int8 -5 under %u",                 3,  -5,         "%u",      "4294967291"
  "int8 300 saturates",               3,  300,        "%d",      "127"
  "uint8 250",                        4,  250,        "%d",      "250"
  "int16 -3 under %x",                5,  -3,         "%x",      "fffffffd"
  "uint16 65535",                     6,  65535,      "%d",      "65535"
  "int32 2.5 rounds away from zero",  7,  2.5,        "%d",      "3"
  "int32 -2.5 rounds away from zero", 7,  -2.5,       "%d",      "-3"
  "uint32 2^32-1 under %u",           8,  4294967295, "%u",      "4294967295"
  "uint32 2^32-1 under %d",           8,  4294967295, "%d",      "-1"
  "boolean 1",                        9,  1,          "%d",      "1"
  "boolean 0.5 is true",              9,  0.5,        "%d",      "1"
  "boolean 0",                        9,  0,          "%d",      "0"
};
typed = cell (rows (types), 1);
for k = 1:rows (types)
  line = [types{k, 5} "\n"];
  typed{k} = sim_case (["output type " types{k, 1}], struct ("StopTime", 1, "Input", [0 types{k, 3}]),
                       {1, [0 1], 1, "t.txt", types{k, 4}, types{k, 2}}, "", "t.txt",
                       [line line]);
endfor

## The two text parameters are used whole, whatever their length; a format
## that cannot print the output type gives way to the type's default format.
texts = {
  sim_case("int16 pair under a format with a comma",
           struct("StopTime", 0, "Input", [0 -3 7]),
           {2, [0 1], 1, "a.txt", "%d,", 5}, "",
           "a.txt", "-3,7,\n0,0,\n")
  sim_case("a file name of 21 characters",
           struct("StopTime", 0, "Input", [0 4]),
           {1, [0 1], 1, "abcdefghijklmno_x.txt", "%g", 0}, "",
           "abcdefghijklmno_x.txt", "4\n0\n")
  sim_case("a format of 16 characters",
           struct("StopTime", 0, "Input", [0 1.5]),
           {1, [0 1], 1, "a.txt", "%-10.4g ;; units", 0}, "",
           "a.txt", "1.5        ;; units\n0          ;; units\n")
  sim_case("a format without a conversion prints its text once per value",
           struct("StopTime", 0, "Input", [0 1 2]),
           {2, [0 1], 1, "a.txt", "100%% x", 0}, "",
           "a.txt", "100% x100% x\n100% x100% x\n")
  sim_case("a floating format for int8 data: the default format instead",
           struct("StopTime", 0, "Input", [0 -5]),
           {1, [0 1], 1, "a.txt", "%f", 3},
           "The number format does not fit the output type; the default format was used",
           "a.txt", "-5 \n0 \n")
};

## Messages: the block's, with or without a data file.
messages = {
  sim_case("a folder that does not exist",
           struct("StopTime", 1, "Input", [0 1]),
           {1, [0 1], 0.5, "nofolder/x.txt", "%g", 0},
           "cannot write the data file nofolder/x.txt: No such file or directory",
           "nofolder/x.txt", no_file)
  sim_case("refused parameters end the run at the sizes call",
           struct("StopTime", 1, "Input", [0 1]),
           {0, [0 1], 0.5, "a.txt", "%g", 0}, "The number of channels must be greater than zero",
           "a.txt", no_file)
  sim_case("a refused tuning stops the run; the data file is still written",
           struct("StopTime", 1, "Input", [0 1; 0.25 2; 0.5 3], "Tune", {{0.5, 5, 10}}),
           {1, [0 1], 0.25, "a.txt", "%g ", 0}, "The output type must be an integer between 0 and 8",
           "a.txt", "1 \n2 \n0 \n0 \n0 \n")
  sim_case("a tuned format applies to the whole file",
           struct("StopTime", 1, "Input", [0 1; 0.5 2], "Tune", {{0.5, 4, "%g;"}}),
           {1, [0 1], 0.5, "a.txt", "%g ", 0}, "",
           "a.txt", "1;\n2;\n2;\n")
};

cases = [geometry; typed; texts; messages];
for k = 1:numel (cases)
  run_case (cases{k});
endfor

## An existing data file is replaced, not appended to.
fid = fopen ("old.txt", "w");
fprintf (fid, "an older and longer recording\n");
fclose (fid);
expect_equal (vornalek_sim (struct ("StopTime", 0, "Input", [0 8]), 1, [0 1], 1, "old.txt", "%g", 0),
              "", "replaced file: message");
expect_equal (file_text ("old.txt"), "8\n0\n", "replaced file: data file");

## A tuned file name: the file named at the end is the one written.
for name = {"first.txt", "second.txt"}
  if (exist (name{1}, "file"))
    delete (name{1});
  endif
endfor
msg = vornalek_sim (struct ("StopTime", 1, "Input", [0 1; 0.5 2], "Tune", {{0.5, 3, "second.txt"}}),
                    1, [0 1], 0.5, "first.txt", "%g", 0);
expect_equal (msg, "", "tuned file name: message");
expect_equal (exist ("first.txt", "file"), 0, "tuned file name: no first file");
expect_equal (file_text ("second.txt"), "1\n2\n2\n", "tuned file name: data file");

## Text parameters that are no text, as Octave hands them over: no data file
## can be named by them, which is told before the run as the bench tells
## it, and a format that is no text gives way to the type's default format.
non_texts = {"a cell", {"a.txt"}; "a struct", struct("f", "a.txt"); "a function handle", @sin;
             "logical true", true; "a range", 1:3; "complex(0, 0)", complex(0, 0);
             "a number", 7; "sparse", sparse(1); "an int8 text", int8("a.txt")};
for k = 1:rows (non_texts)
  before = dir ();
  msg = vornalek_sim (struct ("StopTime", 0, "Input", [0 0.5]), 1, [0 1], 1, non_texts{k, 2}, "%g", 0);
  expect_equal (regexprep (msg, "^FILE_NAME \\(P3\\) is .*, not a text, and names no data file; a file name is a quoted text, such as 'rec.txt'$", "refused"),
                "refused", ["FILE_NAME " non_texts{k, 1} ": " msg]);
  expect_equal (numel (dir ()), numel (before), ["FILE_NAME " non_texts{k, 1} ": no new file"]);

  msg = vornalek_sim (struct ("StopTime", 0, "Input", [0 0.5]), 1, [0 1], 1, "a.txt", non_texts{k, 2}, 0);
  expect_equal (msg, "The number format does not fit the output type; the default format was used",
                ["NUMBER_FORMAT " non_texts{k, 1}]);
  expect_equal (file_text ("a.txt"), "0.5 \n0 \n", ["NUMBER_FORMAT " non_texts{k, 1} ": data file"]);
endfor
