// SPDX-License-Identifier: MIT
// The sizes call and the command-line call: the argument checks in their
// order, the handshake and name check, the methods installed in the host's
// SimStruct, and the sizes vector handed back.
#include "gateway/sizes_call.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "block/recorder.h"
#include "gateway/call_error.h"
#include "gateway/command_line_simstruct.h"
#include "gateway/default_methods.h"
#include "gateway/flag_argument.h"
#include "gateway/gateway_names.h"
#include "gateway/handshake.h"
#include "gateway/int32_range.h"

#define MSG_TOO_FEW_RHS "%s must be called with at least 4 right hand arguments"
#define MSG_TOO_MANY_LHS "%s called with too many left hand arguments"
#define MSG_FLAG_NOT_INTEGER "The 4th right hand argument, FLAG, passed to %s must be an integer"
#define MSG_FLAG_NOT_ZERO "Invalid flag passed to %s"
#define MSG_NAME_MISMATCH                                                          \
    "S-function name mismatch. Name in source is \"#define S_FUNCTION_NAME %s\", " \
    "whereas name of the S-function MEX file is \"%s\". The source needs to be updated"

namespace {

// Bit 13 of the options, set by every sizes and command-line call.
const uint32_t SIZES_CALL_OPTION = 0x2000u;

bool nameMatches(const SimStruct* S) {
    const char* name = ssGetModelName(S);
    return name && std::strcmp(name, S_FUNCTION_NAME) == 0;
}

void installMethods(SimStruct* S) {
    S->methods.mdlInitializeSizes = mdlInitializeSizes;
    S->methods.mdlInitializeSampleTimes = mdlInitializeSampleTimes;
    S->methods.mdlStart = mdlStart;
    S->methods.mdlCheckParameters = mdlCheckParameters;
    S->methods.mdlGetTimeOfNextVarHit = mdlGetTimeOfNextVarHit;
    S->methods.mdlOutputs = mdlOutputs;
    S->methods.mdlZeroCrossings = mdlZeroCrossings;
    S->methods.mdlTerminate = mdlTerminate;
}

// Whether sizes-record entry i is an unsigned value: the checksums and the
// options.
bool isUnsignedEntry(int i) {
    return (i >= SIZES_CHECKSUM0 && i <= SIZES_CHECKSUM3) || i == SIZES_OPTIONS;
}

// The 38-by-1 sizes vector, put in the first left-hand slot; the options of
// the record gain bit 13 on the way.
void returnSizesVector(SimStruct* S, mxArray* plhs[]) {
    if (!plhs) {
        // No slot to answer in: the record still gains the option.
        ssSetOptions(S, ssGetOptions(S) | SIZES_CALL_OPTION);
        return;
    }
    mxArray* vector = mxCreateDoubleMatrix(SIZES_COUNT, 1, mxREAL);
    if (!vector) {
        raiseCallError(CALL_ERROR_MEMORY, MSG_NO_MEMORY);
        return;
    }
    plhs[0] = vector;
    double* entries = mxGetPr(vector);
    for (int i = 0; i < SIZES_COUNT; ++i) entries[i] = S->sizes[i];
    ssSetOptions(S, ssGetOptions(S) | SIZES_CALL_OPTION);
    for (int i = 0; i < SIZES_COUNT; ++i) {
        if (isUnsignedEntry(i)) entries[i] = static_cast<uint32_t>(S->sizes[i]);
    }
}

}  // namespace

void processSizesCall(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    char message[MESSAGE_BUFFER_SIZE];

    if (nrhs < 4) {
        std::snprintf(message, sizeof message, MSG_TOO_FEW_RHS, CALLER_LABEL);
        raiseCallError(CALL_ERROR_ARGUMENTS, message);
        return;
    }
    if (nlhs > 1) {
        std::snprintf(message, sizeof message, MSG_TOO_MANY_LHS, CALLER_LABEL);
        raiseCallError(CALL_ERROR_ARGUMENTS, message);
        return;
    }
    const mxArray* flag = prhs[3];
    double value = 0.0;
    if (!flagIsOneRealNumber(flag) || !flagValue(flag, &value) || !isWholeInt32(value)) {
        std::snprintf(message, sizeof message, MSG_FLAG_NOT_INTEGER, CALLER_LABEL);
        raiseCallError(CALL_ERROR_ARGUMENTS, message);
        return;
    }
    if (value != 0.0) {
        std::snprintf(message, sizeof message, MSG_FLAG_NOT_ZERO, CALLER_LABEL);
        raiseCallError(CALL_ERROR_ARGUMENTS, message);
        return;
    }

    SimStruct* S = handshakeSimStruct(prhs[1]);
    if (S) {
        // The check is left out only for the S-function name
        // "simulink_only_sfcn"; this block's name is "vornalek", so it runs.
        if (!nameMatches(S)) {
            const char* name = ssGetModelName(S);
            std::snprintf(message, sizeof message, MSG_NAME_MISMATCH, S_FUNCTION_NAME,
                          name ? name : "");
            raiseCallError(CALL_ERROR_NAME, message);
            return;
        }
        installMethods(S);
    } else {
        S = createCommandLineSimStruct(nrhs, prhs);
    }

    S->sizes[SIZES_VERSION] = SIMSTRUCT_VERSION_LEVEL2;
    mdlInitializeSizes(S);
    returnSizesVector(S, plhs);
}
