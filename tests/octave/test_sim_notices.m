## SPDX-License-Identifier: MIT

## vornalek_sim tells what the test bench tells: the rows of the data file
## no hit reached and why, formats that run values together, tunings never
## applied, large buffers, the summary line, and Ctrl-C as the Stop button.
## Each notice is an Octave warning with its identifier.
1;

## Warnings without the lines that say where they come from.
warning ("off", "backtrace");

## The text that CALL prints, warnings included, without the blank lines
## around it.
function text = printed (call)
  text = strtrim (evalc (call));
endfunction

## Each case: the call, then the lines it prints, in order.
cases = {
  "the run stops before the window's end", ...
      'msg = vornalek_sim (struct ("StopTime", 0.5), 1, [0 1], 0.25, "rec.txt", "%g ", 1);', ...
      {"warning: vornalek_sim: 2 of 5 rows were not reached, rows 3 to 4: the run stopped at t = 0.5; use opts.StopTime = 1"}
  "the run starts after the window's start", ...
      'msg = vornalek_sim (struct ("StartTime", 0.5), 1, [0 1], 0.25, "rec.txt", "%g ", 1);', ...
      {"warning: vornalek_sim: 2 of 5 rows were not reached, rows 0 to 1: the run started at t = 0.5; use opts.StartTime = 0"}
  "the run misses the window", ...
      'msg = vornalek_sim (struct ("StartTime", 0.4, "StopTime", 0.45), 1, [0 1], 0.25, "rec.txt", "%g ", 1);', ...
      {"warning: vornalek_sim: 5 of 5 rows were not reached, rows 0 to 4: the run from t = 0.4 to t = 0.45 does not reach the window [0 1]; use opts.StartTime = 0, opts.StopTime = 1"}
  "the last hit lost to the time arithmetic", ...
      'msg = vornalek_sim ([], 1, [0 2.3], 0.1, "rec.txt", "%g ", 1);', ...
      {"warning: vornalek_sim: 1 of 24 rows was not reached, row 23: its hit at t = 2.3000000000000003 lies after the window's end 2.3; a window end of 2.31 catches it"}
  "hit times that miss rows", ...
      'msg = vornalek_sim (struct ("Times", [0 1]), 1, [0 1], 0.25, "rec.txt", "%g ", 1);', ...
      {"warning: vornalek_sim: 3 of 5 rows were not reached, rows 1 to 3: no given hit time falls on them"}
  "a format that runs values together", ...
      'msg = vornalek_sim ([], 2, [0 1], 0.25, "rec.txt", "%.3f", 1);', ...
      {"warning: vornalek_sim: the number format '%.3f' puts nothing between two values: the values of a line can run together in the data file; '%.3f ' keeps them apart"}
  "a tuning after the stop", ...
      'msg = vornalek_sim (struct ("Tune", {{0.5, 3, "b.txt"; 2, 4, "%d "}}), 1, [0 1], 0.25, "rec.txt", "%g ", 1);', ...
      {"warning: vornalek_sim: opts.Tune row 2 at t = 2 comes after the stop time 1 and is never applied"}
  "a large buffer", ...
      'msg = vornalek_sim (struct ("StopTime", 0), 1, [0 1e7], 1, "rec.txt", "%g ", 1);', ...
      {"warning: vornalek_sim: the recording takes 10000001 rows x 1 channel x 8 bytes = 80000008 bytes (76.3 MiB) of memory", ...
       "warning: vornalek_sim: 10000000 of 10000001 rows were not reached, rows 1 to 10000000: the run stopped at t = 0; use opts.StopTime = 10000000"}
  "too many hits without StopTime", ...
      'msg = vornalek_sim ([], 1, [0 1e9], 1, "rec.txt", "%g ", 1); disp (msg)', ...
      {"The span from 0 to 1000000000 holds 1000000001 sample hits of period 1: at most 100000000 sample hits are allowed (the stop time is the window's end; give opts.StopTime to simulate less)"}
  "the summary without an output", ...
      'vornalek_sim (struct ("StopTime", 2), 1, [0 2], 0.5, "rec.txt", "%g ", 1);', ...
      {"5 sample hits from t = 0 to t = 2 (sample time 0.5)"}
  "a clean run with an output says nothing", ...
      'msg = vornalek_sim (struct ("StopTime", 2), 1, [0 2], 0.5, "rec.txt", "%g ", 1);', ...
      {""}
};
for k = 1:rows (cases)
  expect_equal (printed (cases{k, 2}), strjoin (cases{k, 3}, "\n"), cases{k, 1});
endfor

## The warnings' identifiers.
identified = {
  'vornalek_sim (struct ("StopTime", 0.5), 1, [0 1], 0.25, "rec.txt", "%g ", 1);', "vornalek:rows"
  'vornalek_sim ([], 2, [0 1], 0.25, "rec.txt", "%.3f", 1);', "vornalek:format"
  'vornalek_sim (struct ("Tune", {{2, 4, "%d "}}), 1, [0 1], 0.25, "rec.txt", "%g ", 1);', "vornalek:tune"
  ## (with the rows' warning, which would come after it, turned off by its identifier)
  'warning ("off", "vornalek:rows"); vornalek_sim (struct ("StopTime", 0), 1, [0 1e7], 1, "rec.txt", "%g ", 1); warning ("on", "vornalek:rows");', "vornalek:memory"
};
for k = 1:rows (identified)
  lastwarn ("", "");
  evalc (identified{k, 1});
  [~, id] = lastwarn ();
  expect_equal (id, identified{k, 2}, ["identifier of " identified{k, 1}]);
endfor

## The report names the rows no hit reached, counted from 0, and holds the
## warnings' texts.
warning ("off", "vornalek:rows");
[msg, r] = vornalek_sim (struct ("StopTime", 0.5), 1, [0 1], 0.25, "rec.txt", "%g ", 1);
warning ("on", "vornalek:rows");
expect_equal (r.RowsNotReached, [3 4], "report: the rows not reached");
expect_equal (r.Warnings, {"2 of 5 rows were not reached, rows 3 to 4: the run stopped at t = 0.5; use opts.StopTime = 1"},
              "report: the warnings");
[msg, r] = vornalek_sim (struct ("Times", [0 1]), 1, [0 1], 0.25, "rec.txt", "%g ", 1);
expect_equal (r.RowsNotReached, [1 3], "report: a given list of hits");
[msg, r] = vornalek_sim (struct ("StopTime", 1), 1, [0 1], 0.25, "rec.txt", "%g ", 1);
expect_equal ([size(r.RowsNotReached), numel(r.Warnings)], [0 2 0], "report: every row reached");

## A tuning may name its parameter, in any case.
msg = vornalek_sim (struct ("StopTime", 1, "Tune", {{0.5, "FILE_NAME", "late.txt"; 0.5, "number_format", "%.1f|"}}),
                    1, [0 1], 0.5, "rec.txt", "%g ", 1);
expect_equal (msg, "", "tunings by name: message");
expect_equal (file_text ("late.txt"), "0.0|\n30.9|\n58.8|\n", "tunings by name: the file and format tuned");
expect_equal (raised_message (@vornalek_sim, 1, struct ("Tune", {{0.5, "FILENAME", "x.txt"}}), 1, [0 1], 0.5, "rec.txt", "%g ", 1),
              "vornalek_sim: opts.Tune row 1: the index must be a whole number from 0 or the name of a parameter (NUM_CHANNELS, TIME_WINDOW, SAMPLE_TIME, FILE_NAME, NUMBER_FORMAT, OUTPUT_TYPE)",
              "a name that is no parameter's");

## Ctrl-C during a run acts as the Stop button: the hit under way ends, the
## terminate call writes what the block holds, and vornalek_sim raises
## vornalek:stopped. The signal is sent while the run of 99,999,999 hits
## goes on; Octave goes on afterwards.
if (exist ("stopped.txt", "file"))
  delete ("stopped.txt");
endif
system (sprintf ("(sleep 0.5; kill -INT %d) &", getpid ()));
[msg, id] = raised_message (@vornalek_sim, 1, struct ("StopTime", 99999998), 1, [0 3], 1, "stopped.txt", "%g ", 1);
expect_equal (id, "vornalek:stopped", "Ctrl-C: identifier");
expect_equal (regexprep (msg, 't = \d+', 't = T'),
              "vornalek_sim: stopped at t = T; the data file holds what the block recorded until then",
              "Ctrl-C: message");
expect_equal (file_text ("stopped.txt"), "0 \n58.7785 \n95.1057 \n95.1057 \n", "Ctrl-C: the data file written");
expect_equal (1 + 1, 2, "Octave goes on after the stop");

## The examples of the help texts run as written: each @example block of
## vornalek_sim's help, in this folder.
help_text = get_help_text ("vornalek_sim");
examples = regexp (help_text, '@example\n(.*?)@end example', "tokens");
expect_equal (numel (examples), 1, "vornalek_sim's help has its examples");
code = strrep (strrep (strrep (examples{1}{1}, "@{", "{"), "@}", "}"), "@dots{}", "...");
evalc (code);
expect_equal (msg, "", "the help's tuned example: message");
expect_equal (file_text ("late.txt"), "0.00|\n30.90|\n58.78|\n80.90|\n95.11|\n",
              "the help's tuned example: the data file");
expect_equal (size (values), [201 3], "the help's example read back");
expect_equal (strncmp (file_text ("rec.svg"), "<?xml", 5), true, "the help's example drawn as SVG");
