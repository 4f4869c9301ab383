// SPDX-License-Identifier: MIT
// The recorder block's methods and the names of its dialog parameters.
#ifndef VORNALEK_RECORDER_H
#define VORNALEK_RECORDER_H

#include <cstdint>

#include "gateway/host_interface.h"

// Dialog parameters, by index.
enum {
    NUM_CHANNELS = 0,   // number of channels: the input port width
    TIME_WINDOW = 1,    // [T_start T_end]
    SAMPLE_TIME = 2,    // sampling period Ts
    FILE_NAME = 3,      // data file name, text
    NUMBER_FORMAT = 4,  // printf-style format of one value, text
    OUTPUT_TYPE = 5,    // output type selector
    NUM_PARAMS = 6
};

// Output type ids: the host's built-in data type ids OUTPUT_DOUBLE to
// OUTPUT_BOOLEAN of the host interface (gateway/protocol.h).

// Configuration.
void mdlCheckParameters(SimStruct* S);
void mdlInitializeSizes(SimStruct* S);
void mdlInitializeSampleTimes(SimStruct* S);

// Capture.
void mdlStart(SimStruct* S);
void mdlOutputs(SimStruct* S, int32_t tid);

// Data file.
void mdlTerminate(SimStruct* S);

#endif
