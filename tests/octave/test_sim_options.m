## SPDX-License-Identifier: MIT

## vornalek_sim's interface in Octave: the options struct and its errors,
## the run report, the host's messages, and a message that the module
## raises becoming an Octave error.
1;

good = {1, [0 1], 0.5, "a.txt", "%g ", 0};

## The run's message: '' (0-by-0 char) when none. Without an output
## argument a clean run prints its summary and sets no ans, so no empty
## "ans = " shows.
msg = vornalek_sim (struct ("StopTime", 1), good{:});
expect_equal (msg, "", "message of a clean run");
expect_equal (size (msg), [0 0], "size of an empty message");
clear ans;
vornalek_sim ([], good{:});
expect_equal (exist ("ans", "var"), 0, "no output argument: no ans");
shown = evalc ("vornalek_sim ([], good{:})");
expect_equal (shown, "3 sample hits from t = 0 to t = 1 (sample time 0.5)\n",
              "no output argument: the summary alone");

## Every option has a default: [] and struct() run from 0 to the window's
## end on the grid k*Ts.
for opts = {[], struct()}
  [msg, report] = vornalek_sim (opts{1}, good{:});
  expect_equal (msg, "", "defaults: message");
  expect_equal (report.Hits, 3, "defaults: hits");
  expect_equal ([report.FirstHit report.LastHit], [0 1], "defaults: first and last hit");
  [msg, report] = vornalek_sim (opts{1}, 1, [0 20], 0.5, "a.txt", "%g ", 0);
  expect_equal ([report.Hits report.LastHit], [41 20], "defaults: a window beyond 10");
endfor
## A given StopTime wins over the window's end.
[~, report] = vornalek_sim (struct ("StopTime", 10), 1, [0 20], 0.5, "a.txt", "%g ", 0);
expect_equal ([report.Hits report.LastHit], [21 10], "StopTime before the window's end");

## The run report.
[~, report] = vornalek_sim (struct ("StartTime", 0.25, "StopTime", 2), 1, [0 1], 0.25, "a.txt", "%g", 0);
expect_equal (report, struct ("Hits", 8, "SampleTime", 0.25, "FirstHit", 0.25, "LastHit", 2,
                              "FailedFlag", [], "FailedTime", [], "LaterMessages", {cell(1, 0)},
                              "RowsNotReached", [0 0],
                              "Warnings", {{"1 of 5 rows was not reached, row 0: the run started at t = 0.25; use opts.StartTime = 0"}}),
              "report of a clean run");
[msg, report] = vornalek_sim (struct ("StopTime", 1), 0, [0 1], 0.5, "a.txt", "%g", 0);
expect_equal (msg, "The number of channels must be greater than zero", "sizes failure: message");
expect_equal ([report.Hits report.FailedFlag], [0 0], "sizes failure: no hit, the sizes call failed");
expect_equal (report.SampleTime, [], "sizes failure: no sample time");
tune = {0.5, 3, "nofolder/a.txt"; 0.5, 5, 10};
[msg, report] = vornalek_sim (struct ("StopTime", 1, "Tune", {tune}), good{:});
expect_equal (msg, "The output type must be an integer between 0 and 8", "refused tuning: message");
expect_equal ([report.FailedFlag report.FailedTime report.Hits], [112 0.5 1], "refused tuning: where");
expect_equal (report.LaterMessages, {"Could not open the data file"},
              "refused tuning: the terminate call's message comes later");
## (A file that cannot be opened is refused before the run; one that cannot
## be written fails at the terminate call.)
[msg, report] = vornalek_sim (struct ("StopTime", 1), 1, [0 1], 0.5, "/dev/full", "%g", 0);
expect_equal (msg, "Could not write the data file", "terminate failure: message");
expect_equal ([report.FailedFlag report.Hits], [107 3], "terminate failure: where");
expect_equal (report.FailedTime, [], "terminate failure: not at a hit");

## The host's own messages end the run before the block is started.
host_messages = {
  "five dialog parameters",   struct("StopTime", 1),   good(1:5), ...
      "The block vornalek expects 6 dialog parameters, but 5 were given"
  "seven dialog parameters",  struct("StopTime", 1),   [good {0}], ...
      "The block vornalek expects 6 dialog parameters, but 7 were given"
  "input wider than the port", struct("Input", [0 1 2]), good, ...
      "The input has 2 channels, but the input port of the block vornalek is 1 wide"
  "input narrower than the port", struct("Input", [0 1]), {2, [0 1], 0.5, "a.txt", "%g ", 0}, ...
      "The input has 1 channel, but the input port of the block vornalek is 2 wide"
  "tuning beyond the last parameter", struct("Tune", {{1, 6, 0}}), good, ...
      "Parameter 6 cannot be tuned: the block vornalek has 6 dialog parameters, 0 to 5"
  "start after stop",          struct("StartTime", 2, "StopTime", 1), good, ...
      "The start time (2) must not be after the stop time (1)"
  "infinite stop",             struct("StopTime", Inf), good, ...
      "The stop time must be a finite number, not inf"
};
for k = 1:rows (host_messages)
  if (exist ("a.txt", "file"))
    delete ("a.txt");
  endif
  msg = vornalek_sim (host_messages{k, 2}, host_messages{k, 3}{:});
  expect_equal (msg, host_messages{k, 4}, host_messages{k, 1});
  expect_equal (exist ("a.txt", "file"), 0, [host_messages{k, 1} ": no data file"]);
endfor

## Mistakes in the call raise Octave errors.
usage = "vornalek_sim: usage: [msg, report] = vornalek_sim (opts, P0, ..., P5)";
not_struct = "vornalek_sim: opts must be a struct (or [] for every default)";
bad_options = {
  "no argument",            {},                                    usage
  "opts a number",          {1},                                   not_struct
  "opts a struct array",    {struct("StopTime", {1, 2})},          not_struct
  "unknown option",         {struct("Stoptime", 1)}, ...
      "vornalek_sim: opts has no option Stoptime; the options are StartTime, StopTime, Input, Times, Tune, Module"
  "StartTime text",         {struct("StartTime", "0")},            "vornalek_sim: opts.StartTime must be a real double scalar"
  "StopTime 1-by-2",        {struct("StopTime", [1 2])},           "vornalek_sim: opts.StopTime must be a real double scalar"
  "StopTime single",        {struct("StopTime", single(1))},       "vornalek_sim: opts.StopTime must be a real double scalar"
  "Input one column",       {struct("Input", [0; 1])}, ...
      "vornalek_sim: opts.Input must be a real double matrix of rows [t u0 ... u(N-1)]"
  "Input empty",            {struct("Input", [])}, ...
      "vornalek_sim: opts.Input must be a real double matrix of rows [t u0 ... u(N-1)]"
  "Input decreasing times", {struct("Input", [1 0; 0 1])}, ...
      "vornalek_sim: opts.Input: row 2 of the input has an earlier time than the row before it"
  "Input NaN time",         {struct("Input", [NaN 0])}, ...
      "vornalek_sim: opts.Input: row 1 of the input has a NaN time"
  "Times a matrix",         {struct("Times", [0 1; 2 3])},         "vornalek_sim: opts.Times must be a real double vector"
  "Times with StopTime",    {struct("Times", [0 1], "StopTime", 1)}, ...
      "vornalek_sim: opts.Times gives the hit times; StartTime and StopTime do not apply with it"
  "Times with StartTime",   {struct("StartTime", 0, "Times", [0 1])}, ...
      "vornalek_sim: opts.Times gives the hit times; StartTime and StopTime do not apply with it"
  "Tune not a cell",        {struct("Tune", [1 2 0])}, ...
      "vornalek_sim: opts.Tune must be a cell array of {time, index, value} rows"
  "Tune two columns",       {struct("Tune", {{1, 2}})}, ...
      "vornalek_sim: opts.Tune must be a cell array of {time, index, value} rows"
  "Tune time text",         {struct("Tune", {{"1", 2, 0}})}, ...
      "vornalek_sim: opts.Tune row 1: the time must be a real double scalar"
  "Tune index 1.5",         {struct("Tune", {{1, 2, 0; 1, 1.5, 0}})}, ...
      "vornalek_sim: opts.Tune row 2: the index must be a whole number from 0 or the name of a parameter (NUM_CHANNELS, TIME_WINDOW, SAMPLE_TIME, FILE_NAME, NUMBER_FORMAT, OUTPUT_TYPE)"
  "Tune index -1",          {struct("Tune", {{1, -1, 0}})}, ...
      "vornalek_sim: opts.Tune row 1: the index must be a whole number from 0 or the name of a parameter (NUM_CHANNELS, TIME_WINDOW, SAMPLE_TIME, FILE_NAME, NUMBER_FORMAT, OUTPUT_TYPE)"
  "Module a number",        {struct("Module", 1)},                 "vornalek_sim: opts.Module must be a file name"
};
for k = 1:rows (bad_options)
  args = [bad_options{k, 2} good];
  if (isempty (bad_options{k, 2}))
    args = {};
  endif
  expect_equal (raised_message (@vornalek_sim, 1, args{:}), bad_options{k, 3}, bad_options{k, 1});
endfor
## The loader's own reason follows the host's words.
loading = raised_message (@vornalek_sim, 1, struct ("Module", "nowhere.mex"), good{:});
prefix = "vornalek_sim: Cannot load the module nowhere.mex: ";
expect_equal (strncmp (loading, prefix, numel (prefix)), true,
              ["a module file that does not exist: " loading]);

## A message that the module raises ends the call as an Octave error: a
## module file whose name is not the block's S-function name fails the
## name check of the sizes call.
copyfile (fullfile (fileparts (which ("vornalek_sim")), "vornalek.mex"), "Vornalek.mex");
if (exist ("a.txt", "file"))
  delete ("a.txt");
endif
expect_equal (raised_message (@vornalek_sim, 1, struct ("Module", "Vornalek.mex"), good{:}),
              ['vornalek_sim: S-function name mismatch. Name in source is "#define S_FUNCTION_NAME vornalek", ' ...
               'whereas name of the S-function MEX file is "Vornalek". The source needs to be updated'],
              "name mismatch raised");
expect_equal (exist ("a.txt", "file"), 0, "name mismatch: no data file");

## The module serves the command line and the engine in one session, and
## the engine runs again after Octave dropped its functions.
expect_equal (numel (vornalek ([], [], [], 0, good{:})), 38, "command line beside the engine");
expect_equal (vornalek_sim (struct ("StopTime", 1), good{:}), "", "run after a command-line call");
clear functions;
expect_equal (vornalek_sim (struct ("StopTime", 1), good{:}), "", "run after clear functions");

## Without an output, the block's and the host's messages are raised as
## errors, each with its identifier; with one, they are returned as before.
no_output = {
  "block message",  struct("StopTime", 1), {1, [0 1], -1, "a.txt", "%g", 0}, ...
      "vornalek:block", "The sampling time must be greater than zero"
  "terminate message", struct("StopTime", 1), {1, [0 1], 0.5, "/dev/full", "%g", 0}, ...
      "vornalek:block", "Could not write the data file"
  "host refusal",   struct("Input", [0 1 2]), good, ...
      "vornalek:host", "The input has 2 channels, but the input port of the block vornalek is 1 wide"
};
for k = 1:rows (no_output)
  [msg, id] = raised_message (@vornalek_sim, 0, no_output{k, 2}, no_output{k, 3}{:});
  expect_equal (msg, ["vornalek_sim: " no_output{k, 5}], [no_output{k, 1} ": raised message"]);
  expect_equal (id, no_output{k, 4}, [no_output{k, 1} ": identifier"]);
  expect_equal (vornalek_sim (no_output{k, 2}, no_output{k, 3}{:}), no_output{k, 5},
                [no_output{k, 1} ": returned message"]);
endfor

## The identifiers of the errors raised with or without an output.
identified = {
  "usage",          1, {},                                                   "vornalek:usage"
  "too many outputs", 3, {[], good{:}},                                      "vornalek:usage"
  "option",         1, [{struct("Stoptime", 1)} good],                       "vornalek:option"
  "module",         1, [{struct("Module", "nowhere.mex")} good],             "vornalek:module"
  "raised",         1, [{struct("Module", "Vornalek.mex")} good],            "vornalek:raised"
  "raised, no output", 0, [{struct("Module", "Vornalek.mex")} good],         "vornalek:raised"
};
for k = 1:rows (identified)
  [~, id] = raised_message (@vornalek_sim, identified{k, 2}, identified{k, 3}{:});
  expect_equal (id, identified{k, 4}, ["identifier: " identified{k, 1}]);
endfor
