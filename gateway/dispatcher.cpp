// The engine-call dispatcher: one flag code, one action. It runs a block
// method by name, calls what a method slot or secondary-table entry holds, or
// stores the flag's fixed message. It never reads or clears the error status
// and writes no left-hand slot.
#include "gateway/dispatcher.h"

#include <cstdint>

#include "block/recorder.h"
#include "gateway/default_methods.h"

namespace {

const char* const MSG_INVALID_FLAG = "Invalid flag encountered in simulink";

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
    case 101: mdlInitializeSampleTimes(S); break;
    case 103: mdlGetTimeOfNextVarHit(S); break;
    case 104:
        mdlOutputs(S, portIndex(S) == TASK_ID_ASKED ? TASK_ID_ASKED : 0);
        break;
    case 107: mdlTerminate(S); break;
    case 108: mdlZeroCrossings(S); break;
    case 111:
        callMethod(S, S->methods.mdlSetWorkWidths, "Unexpected call to mdlSetWorkWidths");
        break;
    case 112:
        callMethod(S, S->methods.mdlCheckParameters, "Unexpected call to mdlCheckParameters");
        break;
    case 113:
        callPortValue(S, S->methods.mdlSetInputPortDataType,
                      "Unexpected call to mdlSetInputPortDataType");
        break;
    case 114:
        callPortValue(S, S->methods.mdlSetOutputPortDataType,
                      "Unexpected call to mdlSetOutputPortDataType");
        break;
    case 115:
        callWidth(S, S->methods.inputPortWidth, "Unexpected call to mdlSetInputPortWidth");
        break;
    case 116:
        callWidth(S, S->methods.outputPortWidth, "Unexpected call to mdlSetOutputPortWidth");
        break;
    case 117:
        if (S->methods.mdlStart) mdlStart(S);
        else ssSetErrorStatus(S, "Unexpected call to mdlStart");
        break;
    case 120:
        callPortValue(S, S->methods.mdlSetInputPortComplexSignal,
                      "Unexpected call to mdlSetInputPortComplexSignal");
        break;
    case 121:
        callPortValue(S, S->methods.mdlSetOutputPortComplexSignal,
                      "Unexpected call to mdlSetOutputPortComplexSignal");
        break;
    case 122:
        callPortSampleTime(S, S->methods.mdlSetInputPortSampleTime,
                           "Unexpected call to mdlSetInputPortSampleTime");
        break;
    case 123:
        callPortSampleTime(S, S->methods.mdlSetOutputPortSampleTime,
                           "Unexpected call to mdlSetOutputPortSampleTime");
        break;
    case 126:
        callDimensionInfo(S, S->methods.inputPortWidth,
                          "Unexpected call to mdlSetInputPortDimensionInfo");
        break;
    case 127:
        callDimensionInfo(S, S->methods.outputPortWidth,
                          "Unexpected call to mdlSetOutputPortDimensionInfo");
        break;
    case 128:
        callPortValue(S, table ? table->mdlSetInputPortFrameData : nullptr,
                      "Unexpected call to mdlSetInputPortFrameData");
        break;
    case 131:
        callMethod(S, table ? table->mdlSetDefaultPortDimensionInfo : nullptr,
                   "Unexpected call to mdlSetDefaultPortDimensionInfo");
        break;
    case 132:
        callMethod(S, table ? table->mdlSetDefaultPortDataTypes : nullptr,
                   "Unexpected call to mdlSetDefaultPortDataTypes");
        break;
    case 133:
        callMethod(S, table ? table->mdlSetDefaultPortComplexSignals : nullptr,
                   "Unexpected call to mdlSetDefaultPortComplexSignals");
        break;
    case 142:
        if (table && table->mdlInitializePropagationPass) {
            table->mdlInitializePropagationPass(S, S->sizes[SIZES_CALL_ARGUMENT]);
        } else {
            ssSetErrorStatus(S, "Unexpected call to mdlInitializePropagationPass");
        }
        break;
    default: ssSetErrorStatus(S, MSG_INVALID_FLAG); break;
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
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        ssSetErrorStatus(S, MSG_INVALID_FLAG);
        return;
    }
    dispatch(S, static_cast<int32_t>(value));
}
