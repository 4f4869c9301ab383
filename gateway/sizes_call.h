// SPDX-License-Identifier: MIT
// The sizes call and the command-line call of mexFunction.
#ifndef VORNALEK_SIZES_CALL_H
#define VORNALEK_SIZES_CALL_H

#include "gateway/host_interface.h"

// A call with a count of left-hand arguments of zero or more. Either ends
// through mexErrMsgTxt with an argument message, or leaves the 38-by-1 sizes
// vector in the first left-hand slot.
void processSizesCall(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

#endif
