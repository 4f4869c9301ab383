## SPDX-License-Identifier: MIT

## The module's command-line call in Octave: s = vornalek([], [], [], 0,
## P0, ..., P5) on real Octave arrays. The gateway's argument checks raise
## Octave errors that carry its message behind the function's name; the
## answer is the 38-by-1 sizes vector.
1;

function v = sizes_vector (entries)
  ## A sizes vector whose listed entries (numbered from 0) hold the values.
  v = zeros (38, 1);
  for k = 1:rows (entries)
    v(entries(k, 1) + 1) = entries(k, 2);
  endfor
endfunction

label = 'MEX level2 S-function "vornalek"';
too_few = ["vornalek: " label " must be called with at least 4 right hand arguments"];
too_many = ["vornalek: " label " called with too many left hand arguments"];
not_integer = ["vornalek: The 4th right hand argument, FLAG, passed to " label " must be an integer"];
invalid = ["vornalek: Invalid flag passed to " label];

## Six expected parameters, the version and bit 13 of the options: what a
## call whose parameters are refused (or miscounted) hands back.
refused = sizes_vector ([7 6; 19 5200229; 23 8192]);
## Valid parameters add one input port, one sample time, one pointer-work
## slot and bit 1 of the flags word from the command-line port setters.
accepted = sizes_vector ([3 1; 6 1; 7 6; 10 1; 19 5200229; 23 8192; 31 2]);
good = {1, [0 10], 0.1, 'out.txt', '%g ', 0};

## Each refusal of the gateway carries an identifier, so that Octave code
## can catch it by its kind.
refusals = {
  "3 arguments",         {2, [], [], []},                 too_few,     "vornalek:arguments"
  "2 outputs",           {2, [], [], [], 0},              too_many,    "vornalek:arguments"
  "FLAG 2.5",            {1, [], [], [], 2.5},            not_integer, "vornalek:arguments"
  "FLAG 1",              {1, [], [], [], 1, good{:}},     invalid,     "vornalek:arguments"
  "1, 2, 3",             {0, 1, 2, 3},                    too_few,     "vornalek:arguments"
};
for k = 1:rows (refusals)
  [msg, id] = raised_message (@vornalek, refusals{k, 2}{:});
  expect_equal ({msg, id}, refusals(k, 3:4), ["identifier: " refusals{k, 1}]);
endfor

## Argument counts: only the first failing check is reported.
expect_equal (raised_message (@vornalek, 2, [], [], []), too_few, "3 arguments, 2 outputs");
expect_equal (raised_message (@vornalek, 0), too_few, "no argument");
expect_equal (raised_message (@vornalek, 2, [], [], [], 0), too_many, "2 outputs");
expect_equal (raised_message (@vornalek, 2, [], [], [], 1), too_many, "2 outputs, FLAG 1");

## FLAG of every class and shape.
flags = {
  "complex(0, 0)",   complex(0, 0),     not_integer
  "logical false",   false,             not_integer
  "char '0'",        '0',               not_integer
  "cell {0}",        {0},               not_integer
  "struct",          struct(),         not_integer
  "empty",           [],                not_integer
  "1-by-2 zeros",    [0 0],             not_integer
  "2.5",             2.5,               not_integer
  "1e10",            1e10,              not_integer
  "Inf",             Inf,               not_integer
  "NaN",             NaN,               not_integer
  "single 2.5",      single(2.5),       not_integer
  "int8 1",          int8(1),           invalid
  "sparse 1",        sparse(1),         invalid
  "1",               1,                 invalid
  "-2147483648",     -2147483648,       invalid
  "2147483647",      2147483647,        invalid
  "-2147483649",     -2147483649,       not_integer
  "function handle", @sin,              not_integer
};
for k = 1:rows (flags)
  expect_equal (raised_message (@vornalek, 1, [], [], [], flags{k, 2}, good{:}),
                flags{k, 3}, ["FLAG " flags{k, 1}]);
endfor

## FLAGs that read as 0, whatever their class: the call goes through.
zero_flags = {"0", 0; "-0", -0; "int8 0", int8(0); "uint32 0", uint32(0);
              "single 0", single(0); "sparse 0", sparse(0); "sparse 1x1 empty", sparse(1, 1)};
for k = 1:rows (zero_flags)
  expect_equal (vornalek ([], [], [], zero_flags{k, 2}, good{:}), accepted,
                ["FLAG " zero_flags{k, 1}]);
endfor

## The sizes vector with no parameter, the wrong count, and six valid ones;
## also with no output argument, where Octave shows the answer as ans.
expect_equal (vornalek ([], [], [], 0), refused, "no dialog parameter");
expect_equal (vornalek ([], [], [], 0, good{1:5}), refused, "5 dialog parameters");
expect_equal (vornalek ([], [], [], 0, good{:}, 7), refused, "7 dialog parameters");
expect_equal (vornalek ([], [], [], 0, good{:}), accepted, "6 valid dialog parameters");
clear ans;
vornalek ([], [], [], 0, good{:});
expect_equal (ans, accepted, "no output argument");

## The second argument is a handshake only with the version in element 1
## and an address in element 0; none of these is, so each call stays a
## command-line call.
not_handshakes = {
  "address 0",              [0; 5200229]
  "three rows",             [1; 5200229; 0]
  "two rows, no column",    zeros(2, 0)
  "version 5200229.5",      [1; 5200229.5]
  "single",                 single([1; 5200229])
  "int32",                  int32([1; 5200229])
  "complex",                complex([0; 5200229], [0; 0])
  "sparse",                 sparse([0; 5200229])
  "char",                   ['a'; 'b']
  "row",                    [1 5200229]
  "cell",                   {0; 5200229}
  "logical",                [true; true]
  "struct array",           struct("a", {0; 5200229})
};
for k = 1:rows (not_handshakes)
  expect_equal (vornalek ([], not_handshakes{k, 2}, [], 0, good{:}), accepted,
                ["second argument " not_handshakes{k, 1}]);
endfor

## Dialog parameters of every class. The command-line call shows no message
## of the block: a refused set gives the shorter vector.
params = {
  ## name                          index  value                 accepted?
  "NUM_CHANNELS 2.9",                1,   2.9,                  true
  "NUM_CHANNELS 0.999",              1,   0.999,                false
  "NUM_CHANNELS 1-by-2",             1,   [1 2],                false
  "NUM_CHANNELS logical true",       1,   true,                 false
  "NUM_CHANNELS char '4'",           1,   '4',                  false
  "NUM_CHANNELS complex(1, 0)",      1,   complex(1, 0),        false
  "NUM_CHANNELS int8 1",             1,   int8(1),              false
  "NUM_CHANNELS single 1",           1,   single(1),            false
  "NUM_CHANNELS sparse 1",           1,   sparse(1),            false
  "NUM_CHANNELS cell {1}",           1,   {1},                  false
  "NUM_CHANNELS struct",             1,   struct("n", 1),      false
  "NUM_CHANNELS empty",              1,   [],                   false
  "NUM_CHANNELS NaN",                1,   NaN,                  false
  "NUM_CHANNELS Inf",                1,   Inf,                  false
  "NUM_CHANNELS function handle",    1,   @sin,                 false
  "TIME_WINDOW column [0; 10]",      2,   [0; 10],              true
  "TIME_WINDOW [5 5]",               2,   [5 5],                false
  "TIME_WINDOW [10 5]",              2,   [10 5],               false
  "TIME_WINDOW [-1 10]",             2,   [-1 10],              false
  "TIME_WINDOW [0 10 20]",           2,   [0 10 20],            false
  "TIME_WINDOW scalar 10",           2,   10,                   false
  "TIME_WINDOW [0 Inf]",             2,   [0 Inf],              false
  "TIME_WINDOW [-0 1]",              2,   [-0 1],               true
  "TIME_WINDOW complex",             2,   complex([0 10], [0 0]), false
  "SAMPLE_TIME 0",                   3,   0,                    false
  "SAMPLE_TIME -0.1",                3,   -0.1,                 false
  "SAMPLE_TIME 1-by-2",              3,   [0.1 0.2],            false
  "SAMPLE_TIME 0.001",               3,   0.001,                true
  "SAMPLE_TIME logical",             3,   true,                 false
  "FILE_NAME a number",              4,   7,                    true
  "FILE_NAME a cell",                4,   {'a'},                true
  "FILE_NAME empty",                 4,   '',                   true
  "NUMBER_FORMAT a struct",          5,   struct(),            true
  "NUMBER_FORMAT int8",              5,   int8([1 2]),          true
  "NUMBER_FORMAT function handle",   5,   @sin,                 true
  "OUTPUT_TYPE 1",                   6,   1,                    true
  "OUTPUT_TYPE 9",                   6,   9,                    true
  "OUTPUT_TYPE 10",                  6,   10,                   false
  "OUTPUT_TYPE -1",                  6,   -1,                   false
  "OUTPUT_TYPE -0.2",                6,   -0.2,                 true
  "OUTPUT_TYPE 9.5",                 6,   9.5,                  true
  "OUTPUT_TYPE 9.7",                 6,   9.7,                  false
  "OUTPUT_TYPE [3 7]",               6,   [3 7],                true
  "OUTPUT_TYPE empty",               6,   [],                   false
  "OUTPUT_TYPE logical",             6,   true,                 false
  "OUTPUT_TYPE char",                6,   '1',                  false
};
for k = 1:rows (params)
  p = good;
  p{params{k, 2}} = params{k, 3};
  if (params{k, 4})
    expected = accepted;
  else
    expected = refused;
  endif
  expect_equal (vornalek ([], [], [], 0, p{:}), expected, params{k, 1});
endfor

## The parameters belong to the caller: the call changes none of them.
p = {2.9, [0; 10], 0.5, 'data.txt', '%d,', 5};
before = p;
vornalek ([], [], [], 0, p{:});
expect_equal (isequal (p, before), true, "parameters unchanged");
