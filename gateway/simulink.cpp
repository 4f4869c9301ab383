// SPDX-License-Identifier: MIT
// mexFunction, the module's one export and the entry of every call of the
// host: a negative count of left-hand arguments marks an engine call, any
// other count a sizes call or a command-line call.
#include "gateway/dispatcher.h"
#include "gateway/host_interface.h"
#include "gateway/sizes_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nlhs < 0) dispatchEngineCall(nlhs, plhs, nrhs, prhs);
    else processSizesCall(nlhs, plhs, nrhs, prhs);
}
