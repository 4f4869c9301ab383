// SPDX-License-Identifier: MIT
// The engine-call dispatcher: one flag code, one action. It runs a block
// method by name, calls what a method slot or secondary-table entry holds, or
// stores the flag's fixed message. It never reads or clears the error status
// and writes no left-hand slot.
#include "gateway/dispatcher.h"

#include <cstdint>

#include "block/recorder.h"
#include "gateway/default_methods.h"
#include "gateway/int32_range.h"

namespace {

const char* const MSG_INVALID_ENGINE_FLAG = "Invalid flag encountered in simulink";

// Bit 0 of the flags word: the width slots hold dimension-information methods.
const int32_t FLAGS_DIMENSION_INFO = 1;

// Task id asked for by a call-argument integer of -2 on an outputs call.
const int32_t TASK_ID_ASKED = -2;

// What a port call carries: the port (call-argument integer) and the data the
// host left in the model-information record.
int32_t portIndex(const SimStruct* S) { return S->sizes[SIZES_CALL_ARGUMENT]; }
int32_t portValue(const SimStruct* S) { return S->mdlInfo ? S->mdlInfo->portValue : 0; }
const void* portDimsInfo(const SimStruct* S) { return S->mdlInfo ? S->mdlInfo->dimsInfo : nullptr; }
double portSampleTime(const SimStruct* S) { return S->mdlInfo ? S->mdlInfo->portSampleTime : 0.0; }
double portOffsetTime(const SimStruct* S) { return S->mdlInfo ? S->mdlInfo->portOffsetTime : 0.0; }

bool widthSlotsHoldDimensionInfo(const SimStruct* S) {
    return (S->sizes[SIZES_FLAGS] & FLAGS_DIMENSION_INFO) != 0;
}

void callMethod(SimStruct* S, ssMethod method, const char* unexpected) {
    if (method) method(S);
    else ssSetErrorStatus(S, unexpected);
}

void callPortValue(SimStruct* S, ssPortValueMethod method, const char* unexpected) {
    if (method) method(S, portIndex(S), portValue(S));
    else ssSetErrorStatus(S, unexpected);
}

void callPortSampleTime(SimStruct* S, ssPortSampleTimeMethod method, const char* unexpected) {
    if (method) method(S, portIndex(S), portSampleTime(S), portOffsetTime(S));
    else ssSetErrorStatus(S, unexpected);
}

// A width slot called as a width method: only while bit 0 is clear.
void callWidth(SimStruct* S, ssAnyMethod slot, const char* unexpected) {
    if (slot && !widthSlotsHoldDimensionInfo(S)) {
        reinterpret_cast<ssPortValueMethod>(slot)(S, portIndex(S), portValue(S));
    } else {
        ssSetErrorStatus(S, unexpected);
    }
}

// A width slot called as a dimension-information method: only while bit 0 is set.
void callDimensionInfo(SimStruct* S, ssAnyMethod slot, const char* unexpected) {
    if (slot && widthSlotsHoldDimensionInfo(S)) {
        reinterpret_cast<ssPortDimsMethod>(slot)(S, portIndex(S), portDimsInfo(S));
    } else {
        ssSetErrorStatus(S, unexpected);
    }
}

const ssSecondaryMethods* secondary(const SimStruct* S) { return S->secondary; }

void dispatch(SimStruct* S, int32_t flag) {
    const ssSecondaryMethods* table = secondary(S);
    switch (flag) {
    case FLAG_INITIALIZE_SAMPLE_TIMES: mdlInitializeSampleTimes(S); break;
    case FLAG_GET_TIME_OF_NEXT_VAR_HIT: mdlGetTimeOfNextVarHit(S); break;
    case FLAG_OUTPUTS: mdlOutputs(S, portIndex(S) == TASK_ID_ASKED ? TASK_ID_ASKED : 0); break;
    case FLAG_TERMINATE: mdlTerminate(S); break;
    case FLAG_ZERO_CROSSINGS: mdlZeroCrossings(S); break;
    case FLAG_SET_WORK_WIDTHS:
        callMethod(S, S->methods.mdlSetWorkWidths, "Unexpected call to mdlSetWorkWidths");
        break;
    case FLAG_CHECK_PARAMETERS:
        callMethod(S, S->methods.mdlCheckParameters, "Unexpected call to mdlCheckParameters");
        break;
    case FLAG_SET_INPUT_PORT_DATA_TYPE:
        callPortValue(S, S->methods.mdlSetInputPortDataType,
                      "Unexpected call to mdlSetInputPortDataType");
        break;
    case FLAG_SET_OUTPUT_PORT_DATA_TYPE:
        callPortValue(S, S->methods.mdlSetOutputPortDataType,
                      "Unexpected call to mdlSetOutputPortDataType");
        break;
    case FLAG_SET_INPUT_PORT_WIDTH:
        callWidth(S, S->methods.inputPortWidth, "Unexpected call to mdlSetInputPortWidth");
        break;
    case FLAG_SET_OUTPUT_PORT_WIDTH:
        callWidth(S, S->methods.outputPortWidth, "Unexpected call to mdlSetOutputPortWidth");
        break;
    case FLAG_START:
        if (S->methods.mdlStart) mdlStart(S);
        else ssSetErrorStatus(S, "Unexpected call to mdlStart");
        break;
    case FLAG_SET_INPUT_PORT_COMPLEX_SIGNAL:
        callPortValue(S, S->methods.mdlSetInputPortComplexSignal,
                      "Unexpected call to mdlSetInputPortComplexSignal");
        break;
    case FLAG_SET_OUTPUT_PORT_COMPLEX_SIGNAL:
        callPortValue(S, S->methods.mdlSetOutputPortComplexSignal,
                      "Unexpected call to mdlSetOutputPortComplexSignal");
        break;
    case FLAG_SET_INPUT_PORT_SAMPLE_TIME:
        callPortSampleTime(S, S->methods.mdlSetInputPortSampleTime,
                           "Unexpected call to mdlSetInputPortSampleTime");
        break;
    case FLAG_SET_OUTPUT_PORT_SAMPLE_TIME:
        callPortSampleTime(S, S->methods.mdlSetOutputPortSampleTime,
                           "Unexpected call to mdlSetOutputPortSampleTime");
        break;
    case FLAG_SET_INPUT_PORT_DIMENSION_INFO:
        callDimensionInfo(S, S->methods.inputPortWidth,
                          "Unexpected call to mdlSetInputPortDimensionInfo");
        break;
    case FLAG_SET_OUTPUT_PORT_DIMENSION_INFO:
        callDimensionInfo(S, S->methods.outputPortWidth,
                          "Unexpected call to mdlSetOutputPortDimensionInfo");
        break;
    case FLAG_SET_INPUT_PORT_FRAME_DATA:
        callPortValue(S, table ? table->mdlSetInputPortFrameData : nullptr,
                      "Unexpected call to mdlSetInputPortFrameData");
        break;
    case FLAG_SET_DEFAULT_PORT_DIMENSION_INFO:
        callMethod(S, table ? table->mdlSetDefaultPortDimensionInfo : nullptr,
                   "Unexpected call to mdlSetDefaultPortDimensionInfo");
        break;
    case FLAG_SET_DEFAULT_PORT_DATA_TYPES:
        callMethod(S, table ? table->mdlSetDefaultPortDataTypes : nullptr,
                   "Unexpected call to mdlSetDefaultPortDataTypes");
        break;
    case FLAG_SET_DEFAULT_PORT_COMPLEX_SIGNALS:
        callMethod(S, table ? table->mdlSetDefaultPortComplexSignals : nullptr,
                   "Unexpected call to mdlSetDefaultPortComplexSignals");
        break;
    case FLAG_INITIALIZE_PROPAGATION_PASS:
        if (table && table->mdlInitializePropagationPass) {
            table->mdlInitializePropagationPass(S, S->sizes[SIZES_CALL_ARGUMENT]);
        } else {
            ssSetErrorStatus(S, "Unexpected call to mdlInitializePropagationPass");
        }
        break;
    default: ssSetErrorStatus(S, MSG_INVALID_ENGINE_FLAG); break;
    }
}

}  // namespace

void dispatchEngineCall(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    if (!plhs || !prhs || nrhs < 4) return;
    const mxArray* flagArg = prhs[3];
    if (!flagArg || !mxIsDouble(flagArg) || mxIsComplex(flagArg) || mxIsSparse(flagArg) ||
        mxIsEmpty(flagArg)) {
        return;
    }
    const double* flagData = mxGetPr(flagArg);
    SimStruct* S = reinterpret_cast<SimStruct*>(plhs[1]);
    if (!flagData || !S) return;

    // Truncation toward zero, for values that fit a signed 32-bit code;
    // every other value is no flag of ours.
    const double value = flagData[0];
    if (!truncatesToInt32(value)) {
        ssSetErrorStatus(S, MSG_INVALID_ENGINE_FLAG);
        return;
    }
    dispatch(S, static_cast<int32_t>(value));
}
