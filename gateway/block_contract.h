// SPDX-License-Identifier: MIT
// What a host sees of the recorder block: the places, names and meanings
// of its dialog parameters, the rule by which OUTPUT_TYPE selects a type
// id, and the texts of the messages a host reacts to (the start's
// failed allocation, the refused output type, the data file that could not
// be opened or written, the default format written in place of the given
// one). The block stores these texts; the hosts compare a stored message
// with them to tell what went wrong in their own words.
#ifndef VORNALEK_BLOCK_CONTRACT_H
#define VORNALEK_BLOCK_CONTRACT_H

#include <stdint.h>

#include "gateway/int32_range.h"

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

// The dialog parameters' names, in the order of their indices.
const char* const PARAM_NAMES[NUM_PARAMS] = {"NUM_CHANNELS", "TIME_WINDOW",   "SAMPLE_TIME",
                                             "FILE_NAME",    "NUMBER_FORMAT", "OUTPUT_TYPE"};

// What each dialog parameter holds, in the order of their indices.
const char* const PARAM_DESCRIPTIONS[NUM_PARAMS] = {"number of channels, the input port width",
                                                    "[T_start T_end], the recorded window",
                                                    "sample time Ts",
                                                    "data file name, text",
                                                    "printf-style format of one value, text",
                                                    "output type code"};

// The output type id that the value v of OUTPUT_TYPE's element 0 selects:
// v - 0.7 truncated toward zero, an id the block accepts from 0 to 8.
// Returns -1 (an id that every reader refuses) when the truncated value
// would leave the 32-bit range.
inline int32_t outputTypeIdOfValue(double v) {
    const double id = v - 0.7;
    if (!truncatesToInt32(id)) return -1;
    return static_cast<int32_t>(id);
}

// mdlStart could not allocate the capture buffer.
const char* const MSG_START_ALLOC = "Error in mdlStart : could not allocate memory";
// The parameter check refused OUTPUT_TYPE: its type id lies outside 0 to 8.
const char* const MSG_OUTPUT_TYPE_RANGE = "The output type must be an integer between 0 and 8";
// mdlTerminate could not open, or could not write, the data file.
const char* const MSG_OPEN = "Could not open the data file";
const char* const MSG_WRITE = "Could not write the data file";
// mdlTerminate wrote the data file with the output type's default format.
const char* const MSG_FORMAT =
    "The number format does not fit the output type; the default format was used";

#endif
