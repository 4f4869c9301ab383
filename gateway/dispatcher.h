// SPDX-License-Identifier: MIT
// The engine-call branch of mexFunction: runs the method behind a flag code.
#ifndef VORNALEK_DISPATCHER_H
#define VORNALEK_DISPATCHER_H

#include "gateway/host_interface.h"

// An engine call (count of left-hand arguments below zero). The block's
// SimStruct is the second left-hand slot, the flag code the first element of
// the fourth right-hand argument. Results travel through the SimStruct only.
void dispatchEngineCall(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

#endif
