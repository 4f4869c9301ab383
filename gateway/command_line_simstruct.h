// SPDX-License-Identifier: MIT
// The temporary SimStruct of a command-line call and its port-count setters.
#ifndef VORNALEK_COMMAND_LINE_SIMSTRUCT_H
#define VORNALEK_COMMAND_LINE_SIMSTRUCT_H

#include <cstdint>

#include "gateway/host_interface.h"

// A zero-filled SimStruct from the host allocator: its own root, model
// information with simulation mode 1, model name and path "vornalek", the
// right-hand arguments from position 5 on as its dialog parameters, and the
// two setters below. The host releases it when the call returns; when the
// host allocator refuses, the call ends in mexErrMsgTxt instead, so the
// result is never null.
SimStruct* createCommandLineSimStruct(int nrhs, const mxArray* prhs[]);

// Port-count setters of a command-line SimStruct; arg is that SimStruct.
// Return 1 when the count is stored and its port records exist, 0 (changing
// nothing) for a negative count.
int commandLineSetNumInputPorts(void* arg, int32_t count);
int commandLineSetNumOutputPorts(void* arg, int32_t count);

#endif
