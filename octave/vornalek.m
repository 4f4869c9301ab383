## SPDX-License-Identifier: MIT

## -*- texinfo -*-
## @deftypefn {} {@var{sizes} =} vornalek ([], [], [], 0, @var{P0}, @var{P1}, @var{P2}, @var{P3}, @var{P4}, @var{P5})
## The vornalek recording block, called from the command line.
##
## The module vornalek.mex checks the dialog parameters and answers with the
## block's 38-by-1 sizes vector. The parameters:
##
## @table @var
## @item P0
## number of channels, the input port width (at least 1)
## @item P1
## the recording window [T_start T_end] (0 <= T_start < T_end)
## @item P2
## the sample time Ts (above 0)
## @item P3
## the data file name, text
## @item P4
## the printf-style format of one value, text
## @item P5
## the output type: 0 or 1 double, 2 single, 3 int8, 4 uint8, 5 int16,
## 6 uint16, 7 int32, 8 uint32, 9 boolean
## @end table
##
## The sizes vector is a 38-by-1 column whose entries the host counts from
## 0, so entry k is @code{sizes(k + 1)} in Octave. Refused parameters are not
## reported here: the vector then declares only the six expected parameters
## (entry 7, @code{sizes(8)}), the version (entry 19, @code{sizes(20)}) and
## the options (entry 23, @code{sizes(24)}). The parameters P0 to P5 are
## counted from 0 as the block counts them: P0 is the fifth argument. Wrong
## call arguments raise an error with the identifier vornalek:arguments, such
## as @samp{vornalek: Invalid flag passed to MEX level2 S-function
## "vornalek"}; a module file of another name raises vornalek:name, and a
## host that refuses memory vornalek:memory.
##
## This file holds the help text only; vornalek.mex beside it does the work.
## @seealso{vornalek_sim, vornalek_plot}
## @end deftypefn
