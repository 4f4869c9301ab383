## SPDX-License-Identifier: MIT

## The checks before a run through vornalek_sim: every case of the table
## that the bench runs too (tests/preflight/cases.txt), each in a folder of
## its own. A refused call is an Octave error with the finding's
## identifier and the session goes on; a refused run is the returned
## message; a warning carries the finding's identifier.
1;

warning ("off", "backtrace");

function text = in_octave_words (text, tune)
  text = strrep (text, "{tune}", "opts.Tune row 1");
  text = strrep (text, "{example}", "'rec.txt'");
  text = strrep (text, "{module}", "vornalek.mex");
endfunction

module_file = fullfile (fileparts (which ("vornalek_sim")), "vornalek.mex");
table = fullfile (fileparts (mfilename ("fullpath")), "..", "preflight", "cases.txt");
lines = strsplit (fileread (table), "\n");
top = pwd ();
cases = 0;
for k = 1:numel (lines)
  line = lines{k};
  if (isempty (line) || line(1) == "#")
    continue;
  endif
  f = strsplit (line, "\t");
  expect_equal (numel (f), 12, ["fields of " line]);
  [name, setup, tune, id, severity] = deal (f{1}, f{2}, f{9}, f{10}, f{11});
  text = in_octave_words (f{12}, tune);
  folder = fullfile (top, name);
  mkdir (folder);
  cd (folder);
  opts = struct ();
  if (! strcmp (setup, "-"))
    for action = strsplit (setup, " ")
      if (strcmp (action{1}, "module"))
        copyfile (module_file, "vornalek.mex");
        opts.Module = "vornalek.mex";
      elseif (strncmp (action{1}, "link:", 5))
        parts = strsplit (action{1}(6:end), ">");
        symlink (in_octave_words (parts{2}, tune), parts{1});
      endif
    endfor
  endif
  if (! strcmp (tune, "-"))
    t = regexp (in_octave_words (tune, tune), '^([^:]*):(\d+)=(.*)$', "tokens"){1};
    opts.Tune = {str2double(t{1}), str2double(t{2}), eval(t{3})};
  endif
  params = cellfun (@(p) eval (in_octave_words (p, tune)), f(3:8), "UniformOutput", false);
  label = ["case " name];
  lastwarn ("", "");
  switch (severity)
    case "call"
      [msg, raised_id] = raised_message (@vornalek_sim, 1, opts, params{:});
      expect_equal (raised_id, id, [label ": identifier"]);
      expect_equal (msg, ["vornalek_sim: " text], [label ": message"]);
      if (isfield (opts, "Module"))
        expect_equal (stat ("vornalek.mex").size, stat (module_file).size,
                      [label ": the module is whole"]);
      endif
    case "run"
      msg = vornalek_sim (opts, params{:});
      expect_equal (msg, text, [label ": returned message"]);
      [msg, raised_id] = raised_message (@vornalek_sim, 0, opts, params{:});
      expect_equal (raised_id, id, [label ": identifier without an output"]);
      expect_equal (msg, ["vornalek_sim: " text], [label ": message without an output"]);
    case "warning"
      evalc ("msg = vornalek_sim (opts, params{:});");
      [warned, warned_id] = lastwarn ();
      expect_equal (warned_id, id, [label ": warning's identifier"]);
      expect_equal (warned, ["vornalek_sim: " text], [label ": warning"]);
    otherwise
      msg = vornalek_sim (opts, params{:});
      expect_equal (msg, "", [label ": message"]);
      expect_equal (lastwarn (), "", [label ": no warning"]);
  endswitch
  cd (top);
  cases += 1;
endfor
expect_equal (cases > 0, true, "the table has cases");
expect_equal (1 + 1, 2, "Octave goes on after the refusals");
