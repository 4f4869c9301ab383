// SPDX-License-Identifier: MIT
// The call boundary of our stand-in host: how the host calls a module's
// mexFunction, releases what the call allocated and reports what it raised.
#ifndef VORNALEK_MEX_CALL_H
#define VORNALEK_MEX_CALL_H

#include "mx_api.h"

extern "C" {

typedef void (*mexFunctionHandle)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// Calls fn(nlhs, plhs, nrhs, prhs) as the host does. Memory that the call
// takes from mxCalloc/mxMalloc is released when it returns; arrays it puts
// into plhs[0 .. max(nlhs, 1) - 1] pass to the caller, other arrays it made
// are destroyed. mexErrMsgTxt inside the call ends it at once.
//
// Returns null when the call returned normally, else the text it raised
// (valid until the next mexHostCall). Calls may nest.
const char* mexHostCall(mexFunctionHandle fn, int nlhs, mxArray* plhs[], int nrhs,
                        const mxArray* prhs[]);

}  // extern "C"

#endif
