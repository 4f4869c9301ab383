// SPDX-License-Identifier: MIT
// The temporary SimStruct of a command-line call, made from the host
// allocator, and the port-count setters that go with it.
#include "gateway/command_line_simstruct.h"

#include "gateway/call_error.h"
#include "gateway/gateway_names.h"

namespace {

// Bit of the flags word set by the command-line port-count setters.
const int32_t COMMAND_LINE_PORTS_FLAG = 2;

// Zero-filled memory from the host allocator. A refusal ends the call in
// mexErrMsgTxt, which does not return, so the result is never null.
void* hostCalloc(size_t count, size_t size) {
    void* memory = mxCalloc(count, size);
    if (!memory) raiseCallError(CALL_ERROR_MEMORY, MSG_NO_MEMORY);
    return memory;
}

}  // namespace

SimStruct* createCommandLineSimStruct(int nrhs, const mxArray* prhs[]) {
    const int32_t numParams = nrhs > 4 ? nrhs - 4 : 0;

    SimStruct* S = static_cast<SimStruct*>(hostCalloc(1, sizeof(SimStruct)));
    ssModelInfo* info = static_cast<ssModelInfo*>(hostCalloc(1, sizeof(ssModelInfo)));

    S->root = S;
    S->mdlInfo = info;
    info->simMode = 1;
    S->numParams = numParams;
    S->path = S_FUNCTION_NAME;
    S->modelName = S_FUNCTION_NAME;

    if (numParams > 0) {
        const size_t count = static_cast<size_t>(numParams);
        const mxArray** params =
            static_cast<const mxArray**>(hostCalloc(count, sizeof(const mxArray*)));
        for (size_t i = 0; i < count; ++i) params[i] = prhs[i + 4];
        S->params = params;
    }

    S->setNumInputPorts = commandLineSetNumInputPorts;
    S->setNumInputPortsArg = S;
    S->setNumOutputPorts = commandLineSetNumOutputPorts;
    S->setNumOutputPortsArg = S;
    return S;
}

int commandLineSetNumInputPorts(void* arg, int32_t count) {
    SimStruct* S = static_cast<SimStruct*>(arg);
    if (count < 0) return 0;
    S->sizes[SIZES_NUM_INPUT_PORTS] = count;
    S->sizes[SIZES_FLAGS] |= COMMAND_LINE_PORTS_FLAG;
    if (count > 0) {
        S->inputPorts = static_cast<ssInputPortRecord*>(
            hostCalloc(static_cast<size_t>(count), sizeof(ssInputPortRecord)));
    }
    return 1;
}

int commandLineSetNumOutputPorts(void* arg, int32_t count) {
    SimStruct* S = static_cast<SimStruct*>(arg);
    if (count < 0) return 0;
    S->sizes[SIZES_NUM_OUTPUT_PORTS] = count;
    S->sizes[SIZES_FLAGS] |= COMMAND_LINE_PORTS_FLAG;
    if (count > 0) {
        S->outputPorts = static_cast<ssOutputPortRecord*>(
            hostCalloc(static_cast<size_t>(count), sizeof(ssOutputPortRecord)));
    }
    return 1;
}
