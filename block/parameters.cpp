// SPDX-License-Identifier: MIT
// The block's configuration: the dialog parameter checks, the declared
// sizes (ports, states, work areas) and the sample time.
#include <cstddef>

#include "block/parameter_values.h"
#include "block/recorder.h"

namespace {

const char* const MSG_NOT_REAL_FINITE = "Parameters must be real finite vectors";
const char* const MSG_NOT_SCALAR = "The parameter must be a scalar";
const char* const MSG_NO_CHANNELS = "The number of channels must be greater than zero";
const char* const MSG_WINDOW_SIZE = "[T_start T_end] must be a two element vector";
const char* const MSG_WINDOW_NEGATIVE = "[T_start T_end] must be non negative";
const char* const MSG_WINDOW_ORDER = "T_end must be greater than T_start";
const char* const MSG_SAMPLE_TIME = "The sampling time must be greater than zero";

// The general rules of a numeric parameter: not empty, not sparse, not
// complex, numeric, and every element finite. Elements are read as doubles,
// so a numeric array of another class is refused before its data is read.
bool isRealFiniteVector(const mxArray* p) {
    if (mxIsEmpty(p) || mxIsSparse(p) || mxIsComplex(p) || !mxIsNumeric(p)) return false;
    if (!mxIsDouble(p)) return false;
    const double* values = mxGetPr(p);
    const size_t count = arrayCount(mxGetNumberOfElements(p));
    for (size_t i = 0; i < count; ++i) {
        if (!mxIsFinite(values[i])) return false;
    }
    return true;
}

}  // namespace

void mdlCheckParameters(SimStruct* S) {
    const mxArray* channels = ssGetSFcnParam(S, NUM_CHANNELS);
    const mxArray* window = ssGetSFcnParam(S, TIME_WINDOW);
    const mxArray* sampleTime = ssGetSFcnParam(S, SAMPLE_TIME);

    if (!isRealFiniteVector(channels) || !isRealFiniteVector(window) ||
        !isRealFiniteVector(sampleTime)) {
        ssSetErrorStatus(S, MSG_NOT_REAL_FINITE);
        return;
    }

    if (mxGetNumberOfElements(channels) != 1) {
        ssSetErrorStatus(S, MSG_NOT_SCALAR);
        return;
    }
    // A count must fit the 32-bit port width; larger values are refused
    // with the count's own rule.
    const double count = mxGetPr(channels)[0];
    if (count < 1.0 || !channelCountFits(count)) {
        ssSetErrorStatus(S, MSG_NO_CHANNELS);
        return;
    }

    if (mxGetNumberOfElements(window) != 2) {
        ssSetErrorStatus(S, MSG_WINDOW_SIZE);
        return;
    }
    const double tStart = mxGetPr(window)[0];
    const double tEnd = mxGetPr(window)[1];
    if (tStart < 0.0 || tEnd < 0.0) {
        ssSetErrorStatus(S, MSG_WINDOW_NEGATIVE);
        return;
    }
    if (!(tStart < tEnd)) {
        ssSetErrorStatus(S, MSG_WINDOW_ORDER);
        return;
    }

    if (mxGetNumberOfElements(sampleTime) != 1) {
        ssSetErrorStatus(S, MSG_NOT_SCALAR);
        return;
    }
    if (!(mxGetPr(sampleTime)[0] > 0.0)) {
        ssSetErrorStatus(S, MSG_SAMPLE_TIME);
        return;
    }

    const int32_t id = outputTypeId(S);
    if (id < OUTPUT_DOUBLE || id > OUTPUT_BOOLEAN) {
        ssSetErrorStatus(S, MSG_OUTPUT_TYPE_RANGE);
        return;
    }
}

void mdlInitializeSizes(SimStruct* S) {
    ssSetNumSFcnParams(S, NUM_PARAMS);
    if (ssGetSFcnParamsCount(S) != NUM_PARAMS) return;

    mdlCheckParameters(S);
    if (ssGetErrorStatus(S) != nullptr) return;

    ssSetNumContStates(S, 0);
    ssSetNumDiscStates(S, 0);

    if (!ssSetNumInputPorts(S, 1)) return;
    ssSetInputPortWidth(S, 0, channelCount(S));
    ssSetInputPortDirectFeedThrough(S, 0, 1);
    ssSetInputPortDataType(S, 0, outputTypeId(S));

    if (!ssSetNumOutputPorts(S, 0)) return;

    ssSetNumSampleTimes(S, 1);
    ssSetNumRWork(S, 0);
    ssSetNumIWork(S, 0);
    ssSetNumPWork(S, 1);
    ssSetNumModes(S, 0);
    ssSetNumNonsampledZCs(S, 0);
}

void mdlInitializeSampleTimes(SimStruct* S) {
    ssSetSampleTime(S, 0, paramElement(S, SAMPLE_TIME, 0));
    ssSetOffsetTime(S, 0, 0.0);
}
