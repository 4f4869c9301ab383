## SPDX-License-Identifier: MIT

## -*- texinfo -*-
## @deftypefn  {} {@var{msg} =} vornalek_sim (@var{opts}, @var{P0}, @dots{}, @var{P5})
## @deftypefnx {} {[@var{msg}, @var{report}] =} vornalek_sim (@dots{})
## Simulate one vornalek block in Octave, as the test bench's engine does.
##
## The module vornalek.mex (beside vornalek_sim.mex) gets the dialog
## parameters @var{P0} @dots{} @var{P5} as given (see @code{help vornalek})
## and the host's calls in order: the sizes call, sample times, start, an
## output call at every hit t = k * Ts in [StartTime, StopTime], and
## terminate, which writes the data file. A failing call stops the run;
## once the block was started, terminate still follows.
##
## @var{msg} is empty (0-by-0) when the run stored no message, otherwise the
## block's or the host's message. Called without an output, vornalek_sim
## raises that message as an Octave error instead, so that a recording lost
## to a message is never silent, and prints the run's summary, such as
## @samp{5 sample hits from t = 0 to t = 2 (sample time 0.5)}, returning
## nothing (no empty @code{ans}). A message
## that the module raises (a module file not named vornalek.mex fails its
## name check) is raised as an Octave error in either case.
##
## Before the first engine call the host refuses a FILE_NAME that names no
## file and a data file that cannot be written (@samp{cannot write the data
## file nodir/rec.txt: No such file or directory}; a FILE_NAME that a tuning
## changes is left to the terminate call), and raises a vornalek:file error
## for a data file, given or tuned, that is the module or a library Octave
## has loaded, which the run would destroy. Besides the message, vornalek_sim tells as warnings what the test
## bench @code{vornalek-sim run} tells, each with an identifier that
## @code{warning ("off", @var{id})} silences:
##
## @table @code
## @item vornalek:rows
## the rows of the data file that no sample hit reached, and why when the
## host can tell: @samp{2 of 5 rows were not reached, rows 3 to 4: the run
## stopped at t = 0.5; use opts.StopTime = 1}
## @item vornalek:format
## a NUMBER_FORMAT that can run two values of a line together, or that the
## block will replace with its default format
## @item vornalek:novalues
## a NUMBER_FORMAT without a conversion (@code{''}, @code{'abc'},
## @code{'%%'}), which writes no values
## @item vornalek:tune
## a tuning after the stop time, which is never applied
## @item vornalek:memory
## the memory of a recording above 64 MiB, or what a window that could not
## be allocated needs
## @end table
##
## Ctrl-C during the run acts as the host's Stop button: the output call
## under way finishes, the terminate call writes what the block holds, and
## vornalek_sim raises @samp{stopped at t = @dots{}} with the identifier
## vornalek:stopped.
##
## Counting: the parameters P0 @dots{} P5 and the channels are counted from
## 0, as the block counts them; so are the rows in the warnings, the
## block's sample slots: row r is line r + 1 of the data file and row r + 1
## of the matrix that @code{vornalek_read} returns, at the time T_start + r
## * Ts. Rows of @var{opts}.Tune and of @var{opts}.Input are counted from 1,
## as Octave counts.
##
## @var{opts} is a struct with these optional fields, or @code{[]}:
##
## @table @code
## @item StartTime
## start of the simulation (default 0)
## @item StopTime
## stop of the simulation (default: the window's end T_end when @var{P1}
## is two finite numbers, else 10, as the test bench's @code{--stop})
## @item Input
## a matrix of rows [t u0 @dots{} u(N-1)], one column per channel after the
## time; each row holds from its time on, the first also before it
## (default: the built-in signal, channel c = 100 sin (2 pi 0.1 (c + 1) t +
## c pi / 4))
## @item Times
## the exact hit times, in this order, in place of the grid k * Ts and of
## StartTime and StopTime
## @item Tune
## a cell array of rows @{time, parameter, value@}: the parameter, its index
## from 0 or its name (NUM_CHANNELS, TIME_WINDOW, SAMPLE_TIME, FILE_NAME,
## NUMBER_FORMAT or OUTPUT_TYPE, in any case), becomes @var{value} before
## the output call of the first hit at or after @var{time}, followed by the
## block's parameter check
## @item Module
## another module file to simulate
## @end table
##
## @var{report} has the fields Hits, SampleTime, FirstHit, LastHit,
## FailedFlag (0 for the sizes call, 101, 104, 107, 112, 117), FailedTime,
## LaterMessages (messages of a terminate call after the first failure),
## RowsNotReached (an n-by-2 matrix: each row [first last] a range of rows of
## the data file that no sample hit reached, rows counted from 0, so row r is
## line r + 1 of the file; 0-by-2 when every row was reached) and Warnings
## (the texts of the warnings the call raised, a cell).
##
## Examples:
## @example
## msg = vornalek_sim (struct ("StopTime", 2), 3, [0 2], 0.01, "rec.txt", "%.3f ", 1);
## values = vornalek_read ("rec.txt", "%.3f ");   % row 1 is t = 0, column 1 channel 0
## vornalek_plot ("rec.txt", 0, 0.01, "rec.svg");
##
## ## FILE_NAME changes at t = 1 and NUMBER_FORMAT at t = 1.5: the
## ## terminate call writes late.txt, each value with two decimals and a bar.
## tune = @{1, "FILE_NAME", "late.txt"; 1.5, "NUMBER_FORMAT", "%.2f|"@};
## msg = vornalek_sim (struct ("StopTime", 2, "Tune", @{tune@}), 1, [0 2], 0.5,
##                     "rec.txt", "%g ", 1);
## @end example
##
## Every error raised by vornalek_sim, vornalek_read, vornalek_plot and
## vornalek_demo carries an identifier:
##
## @table @code
## @item vornalek:usage
## a wrong number of arguments or outputs
## @item vornalek:option
## a field of @var{opts} that is wrong
## @item vornalek:module
## a module file that cannot be loaded
## @item vornalek:raised
## a message that the module raised
## @item vornalek:block
## the block's message, when vornalek_sim has no output (and the message of
## a vornalek_demo run)
## @item vornalek:host
## the host's refusal to go on, when vornalek_sim has no output
## @item vornalek:stopped
## a run stopped by Ctrl-C
## @item vornalek:argument
## an argument that vornalek_plot or vornalek_read refuses
## @item vornalek:file
## a data file that vornalek_plot or vornalek_read cannot read, a picture
## that vornalek_plot cannot write, or a data file of vornalek_sim that is
## a file of the run (the module, a library Octave has loaded)
## @end table
##
## This file holds the help text only; vornalek_sim.mex beside it does the
## work.
## @seealso{vornalek, vornalek_read, vornalek_plot, vornalek_demo}
## @end deftypefn
