## SPDX-License-Identifier: MIT

## The same calls in both hosts: the module in Octave (vornalek.mex,
## vornalek_sim.mex) against the module in our stand-in host (the test bench
## vornalek-sim, whose path is in the variable `bench`). Sizes vectors,
## raised messages, run messages and data files must agree byte for byte.
## Each case is a list of literals, typed as in the host's dialog; Octave
## evaluates them, the bench parses them.
1;

function q = shell_word (text)
  q = ["'" strrep(text, "'", "'\\''") "'"];
endfunction

function values = octave_values (literals)
  values = cellfun (@eval, literals, "UniformOutput", false);
endfunction

## Runs the bench with these words; its status, standard output, and the
## last line of its standard error.
function [status, out, last_err] = run_bench (bench, words)
  command = strjoin (cellfun (@shell_word, [{bench} words], "UniformOutput", false), " ");
  err_file = [tempname() ".err"];
  [status, out] = system ([command " 2>" err_file]);
  err = strtrim (fileread (err_file));
  delete (err_file);
  lines = strsplit (err, "\n");
  last_err = lines{end};
endfunction

function text = file_or_none (name)
  if (exist (name, "file"))
    text = file_text (name);
    delete (name);
  else
    text = "(no file)";
  endif
endfunction

function write_rows (name, matrix, separator)
  fid = fopen (name, "w");
  for r = 1:rows (matrix)
    fprintf (fid, "%s\n", strjoin (arrayfun (@(v) sprintf ("%.17g", v), matrix(r, :),
                                             "UniformOutput", false), separator));
  endfor
  fclose (fid);
endfunction

good = {"1", "[0 10]", "0.1", "'a.txt'", "'%g '", "0"};

## Sizes vectors of the command-line call.
sizes_cases = {
  {}
  good
  good(1:5)
  [good {"7"}]
  {"2.9", "[0; 10]", "0.5", "'x'", "'y'", "9"}
  {"0", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"[1 2]", "[5 5]", "0.1", "'a'", "'b'", "0"}
  {"int8(1)", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"single(1)", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"true", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"'4'", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"complex(1, 0)", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"sparse(1)", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"{1}", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"[]", "[0 10]", "0.1", "'a'", "'b'", "0"}
  {"1", "[0 Inf]", "0.1", "'a'", "'b'", "0"}
  {"1", "[0 10]", "NaN", "'a'", "'b'", "0"}
  {"1", "[0 10]", "0.1", "{1, 'a'}", "zeros(2, 0)", "10"}
  {"1", "[0 10]", "0.1", "'a'", "'b'", "-0.2"}
  {"1", "[0 10]", "0.1", "'a'", "'b'", "[3 7]"}
  {"1", "[0 10]", "0.1", "'a'", "'b'", "int8(3)"}
};
for k = 1:numel (sizes_cases)
  words = sizes_cases{k};
  label = ["sizes " strjoin(words, " ")];
  [status, out] = run_bench (bench, [{"sizes"} words]);
  expect_equal (status, 0, [label ": bench status"]);
  expect_equal (vornalek ([], [], [], 0, octave_values (words){:}), str2double (strsplit (strtrim (out), "\n"))',
                label);
endfor

## Raised messages of the gateway's argument checks (Octave puts the
## function's name before them).
call_cases = {
  ## nlhs  right-hand arguments
  1,  {"[]", "[]", "[]"}
  2,  {"[]", "[]", "[]"}
  2,  {"[]", "[]", "[]", "0"}
  1,  {"[]", "[]", "[]", "complex(0, 0)"}
  1,  {"[]", "[]", "[]", "false"}
  1,  {"[]", "[]", "[]", "'0'"}
  1,  {"[]", "[]", "[]", "{0}"}
  1,  {"[]", "[]", "[]", "[0 0]"}
  1,  {"[]", "[]", "[]", "zeros(1, 0)"}
  1,  {"[]", "[]", "[]", "2.5"}
  1,  {"[]", "[]", "[]", "1e10"}
  1,  {"[]", "[]", "[]", "-Inf"}
  1,  {"[]", "[]", "[]", "NaN"}
  1,  {"[]", "[]", "[]", "1"}
  1,  {"[]", "[]", "[]", "-2147483648"}
  1,  {"[]", "[]", "[]", "int8(1)"}
  1,  {"[]", "[]", "[]", "single(2.5)"}
  1,  {"[]", "[]", "[]", "sparse(1)"}
  1,  {"[]", "[]", "[]", "uint64(7)"}
};
for k = 1:rows (call_cases)
  nlhs = call_cases{k, 1};
  words = call_cases{k, 2};
  label = sprintf ("call --nlhs %d %s", nlhs, strjoin (words, " "));
  [status, ~, last_err] = run_bench (bench, [{"call", "--nlhs", sprintf("%d", nlhs)} words]);
  expect_equal (status, 1, [label ": bench status"]);
  expect_equal (raised_message (@vornalek, nlhs, octave_values (words){:}), ["vornalek: " last_err], label);
endfor

## Whole simulations: the run's message and the data file.
input = [0 1 -2; 0.3 2.5 1e-3; 0.55 -7 123456.789; 1.2 0.1 -0.1];
write_rows ("input.csv", input, ",");
write_rows ("times.txt", [0; 0.1; 0.45; 0.45; 0.9; 1.5]', "\n");
run_cases = {
  ## options for the bench, options for vornalek_sim, parameters
  {"--stop", "2"}, struct("StopTime", 2), {"3", "[0 2]", "0.05", "'run.txt'", "'%10.4f'", "1"}
  {"--start", "0.25", "--stop", "1.5"}, struct("StartTime", 0.25, "StopTime", 1.5), ...
      {"2", "[0.125 1.125]", "0.25", "'run.txt'", "'%.17g '", "0"}
  {"--stop", "1.2", "--input", "input.csv"}, struct("StopTime", 1.2, "Input", input), ...
      {"2", "[0 1]", "0.1", "'run.txt'", "'%+.3e;'", "2"}
  {"--stop", "1.2", "--input", "input.csv"}, struct("StopTime", 1.2, "Input", input), ...
      {"2", "[0 1]", "0.1", "'run.txt'", "'%d,'", "3"}
  {"--stop", "1.2", "--input", "input.csv"}, struct("StopTime", 1.2, "Input", input), ...
      {"2", "[0 1]", "0.1", "'run.txt'", "'%u '", "7"}
  {"--stop", "1.2", "--input", "input.csv"}, struct("StopTime", 1.2, "Input", input), ...
      {"2", "[0 1]", "0.1", "'run.txt'", "'%08x|'", "8"}
  {"--stop", "1.2", "--input", "input.csv"}, struct("StopTime", 1.2, "Input", input), ...
      {"2", "[0 1]", "0.1", "'run.txt'", "'%d'", "9"}
  {"--input", "input.csv", "--times", "times.txt"}, struct("Input", input, "Times", [0 0.1 0.45 0.45 0.9 1.5]), ...
      {"2", "[0 1]", "0.25", "'run.txt'", "'%g '", "0"}
  {"--stop", "1", "--tune", "0.5:4='%g;'"}, struct("StopTime", 1, "Tune", {{0.5, 4, "%g;"}}), ...
      {"1", "[0 1]", "0.25", "'run.txt'", "'%g '", "0"}
  {"--stop", "1", "--tune", "0.5:5=10"}, struct("StopTime", 1, "Tune", {{0.5, 5, 10}}), ...
      {"1", "[0 1]", "0.25", "'run.txt'", "'%g '", "0"}
  {"--stop", "1"}, struct("StopTime", 1), {"1", "[0 1]", "0.25", "'run.txt'", "'%f'", "3"}
  {"--stop", "1"}, struct("StopTime", 1), {"1", "[0 1]", "-1", "'run.txt'", "'%g'", "0"}
  ## Without a stop time both stop at the window's end.
  {}, struct(), {"1", "[0 20]", "0.5", "'run.txt'", "'%.3f '", "0"}
  {"--input", "input.csv"}, struct("Input", input), ...
      {"2", "[0.5 3]", "0.25", "'run.txt'", "'%g '", "0"}
};
for k = 1:rows (run_cases)
  words = run_cases{k, 3};
  label = ["run " strjoin([run_cases{k, 1} words], " ")];
  [status, ~, last_err] = run_bench (bench, [{"run"} run_cases{k, 1} words]);
  bench_file = file_or_none ("run.txt");
  msg = vornalek_sim (run_cases{k, 2}, octave_values (words){:});
  octave_file = file_or_none ("run.txt");
  if (status == 0)
    last_err = "";
  endif
  expect_equal (msg, last_err, [label ": message"]);
  expect_equal (octave_file, bench_file, [label ": data file"]);
endfor

## A data file that cannot be written: both hosts refuse the run before
## its first engine call, with the same text (the bench's after its name),
## and neither makes a file.
mkdir ("afolder");
refusals = {
  "nofolder", "'nofolder/run.txt'", "cannot write the data file nofolder/run.txt: No such file or directory"
  "afolder",  "'afolder'",          "cannot write the data file afolder: Is a directory"
};
for k = 1:rows (refusals)
  words = {"1", "[0 1]", "0.25", refusals{k, 2}, "'%g'", "0"};
  [status, ~, last_err] = run_bench (bench, [{"run", "--stop", "1"} words]);
  expect_equal (status, 1, [refusals{k, 1} ": bench status"]);
  expect_equal (last_err, ["vornalek-sim: " refusals{k, 3}], [refusals{k, 1} ": bench message"]);
  [msg, report] = vornalek_sim (struct ("StopTime", 1), octave_values (words){:});
  expect_equal (msg, refusals{k, 3}, [refusals{k, 1} ": vornalek_sim message"]);
  expect_equal ({report.Hits, report.FailedFlag}, {0, []}, [refusals{k, 1} ": no engine call after the sizes call"]);
  expect_equal (raised_message (@vornalek_sim, 0, struct ("StopTime", 1), octave_values (words){:}),
                ["vornalek_sim: " refusals{k, 3}], [refusals{k, 1} ": raised without an output"]);
endfor
expect_equal (exist ("nofolder", "file"), 0, "no folder made");

## What both hosts tell besides the message, in the same words: the bench
## on standard error, vornalek_sim as warnings; only the names of the start
## and stop times are each host's own.
told = {
  {"--stop", "0.5"},  struct("StopTime", 0.5),  {"1", "[0 1]", "0.25", "'told.txt'", "'%g '", "1"}
  {"--start", "0.5"}, struct("StartTime", 0.5), {"1", "[0 1]", "0.25", "'told.txt'", "'%g '", "1"}
  {"--start", "0.4", "--stop", "0.45"}, struct("StartTime", 0.4, "StopTime", 0.45), ...
      {"1", "[0 1]", "0.25", "'told.txt'", "'%g '", "1"}
  {}, [], {"2", "[0 1]", "0.25", "'told.txt'", "'%.3f'", "1"}
  {}, [], {"1", "[0 2.3]", "0.1", "'told.txt'", "'%g '", "1"}
};
warning ("off", "backtrace");
for k = 1:rows (told)
  words = [{"run"} told{k, 1} told{k, 3}];
  command = strjoin (cellfun (@shell_word, [{bench} words], "UniformOutput", false), " ");
  [~, err] = system ([command " 2>&1 >/dev/null"]);
  bench_lines = regexprep (strsplit (strtrim (err), "\n"), '^vornalek-sim: (warning: )?', '');
  bench_lines = regexprep (bench_lines, {'--start ', '--stop '}, {'opts.StartTime = ', 'opts.StopTime = '});
  bench_lines = regexprep (bench_lines, "use opts.StartTime = (\\S+) opts", "use opts.StartTime = $1, opts");
  octave_text = strtrim (evalc ("vornalek_sim (told{k, 2}, octave_values (told{k, 3}){:});"));
  octave_lines = regexprep (strsplit (octave_text, "\n"), '^warning: vornalek_sim: ', '');
  ## The summary line goes to the bench's standard output.
  octave_lines = octave_lines(1:end - 1);
  expect_equal (strjoin (octave_lines, "\n"), strjoin (bench_lines, "\n"),
                ["told by both hosts: " strjoin(words, " ")]);
  expect_equal (isempty (octave_lines), false, ["something told: " strjoin(words, " ")]);
endfor
file_or_none ("told.txt");

## Text beyond ASCII: a file name and a format in UTF-8 reach the module as
## the same bytes in both hosts, and the data file takes that name.
words = {"2", "[0 1]", "0.5", "'é☺.txt'", "'%g€ '", "0"};
label = ["run --stop 1 --input input.csv " strjoin(words, " ")];
[status, ~, last_err] = run_bench (bench, [{"run", "--stop", "1", "--input", "input.csv"} words]);
expect_equal (status, 0, [label ": bench status " last_err]);
bench_file = file_or_none ("é☺.txt");
msg = vornalek_sim (struct ("StopTime", 1, "Input", input), octave_values (words){:});
octave_file = file_or_none ("é☺.txt");
expect_equal (msg, "", [label ": message"]);
expect_equal (octave_file, "1€ -2€ \n2.5€ 0.001€ \n-7€ 123457€ \n", [label ": data file"]);
expect_equal (bench_file, octave_file, [label ": data file of the bench"]);
