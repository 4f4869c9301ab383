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
## to a message is never silent. A message that the module raises (a module
## file not named vornalek.mex fails its name check) is raised as an Octave
## error in either case.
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
## a cell array of rows @{time, index, value@}: parameter @var{index}
## (counted from 0) becomes @var{value} before the output call of the first
## hit at or after @var{time}, followed by the block's parameter check
## @item Module
## another module file to simulate
## @end table
##
## @var{report} has the fields Hits, SampleTime, FirstHit, LastHit,
## FailedFlag (0 for the sizes call, 101, 104, 107, 112, 117), FailedTime
## and LaterMessages (messages of a terminate call after the first failure).
##
## Example:
## @example
## msg = vornalek_sim (struct ("StopTime", 2), 3, [0 2], 0.01, "rec.txt", "%8.3f", 1);
## vornalek_plot ("rec.txt", 0, 0.01, "rec.png");
## @end example
##
## Every error raised by vornalek_sim, vornalek_plot and vornalek_demo
## carries an identifier:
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
## @item vornalek:argument
## an argument that vornalek_plot refuses
## @item vornalek:file
## a data file that vornalek_plot cannot read or plot
## @end table
##
## This file holds the help text only; vornalek_sim.mex beside it does the
## work.
## @seealso{vornalek, vornalek_plot, vornalek_demo}
## @end deftypefn
