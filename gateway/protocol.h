// SPDX-License-Identifier: MIT
// The numbers of the calling protocol between a host and the module: the
// flag codes of its calls, the built-in data type ids and the bytes of one
// element of each. The module, our stand-in host and the Octave engine take
// them from here; host_interface.h includes this header.
#ifndef VORNALEK_PROTOCOL_H
#define VORNALEK_PROTOCOL_H

#include <cstdint>

// Flag codes: FLAG of a sizes call, then the codes of the engine calls.
enum {
    FLAG_SIZES = 0,
    FLAG_INITIALIZE_SAMPLE_TIMES = 101,
    FLAG_GET_TIME_OF_NEXT_VAR_HIT = 103,
    FLAG_OUTPUTS = 104,
    FLAG_TERMINATE = 107,
    FLAG_ZERO_CROSSINGS = 108,
    FLAG_SET_WORK_WIDTHS = 111,
    FLAG_CHECK_PARAMETERS = 112,
    FLAG_SET_INPUT_PORT_DATA_TYPE = 113,
    FLAG_SET_OUTPUT_PORT_DATA_TYPE = 114,
    FLAG_SET_INPUT_PORT_WIDTH = 115,
    FLAG_SET_OUTPUT_PORT_WIDTH = 116,
    FLAG_START = 117,
    FLAG_SET_INPUT_PORT_COMPLEX_SIGNAL = 120,
    FLAG_SET_OUTPUT_PORT_COMPLEX_SIGNAL = 121,
    FLAG_SET_INPUT_PORT_SAMPLE_TIME = 122,
    FLAG_SET_OUTPUT_PORT_SAMPLE_TIME = 123,
    FLAG_SET_INPUT_PORT_DIMENSION_INFO = 126,
    FLAG_SET_OUTPUT_PORT_DIMENSION_INFO = 127,
    FLAG_SET_INPUT_PORT_FRAME_DATA = 128,
    FLAG_SET_DEFAULT_PORT_DIMENSION_INFO = 131,
    FLAG_SET_DEFAULT_PORT_DATA_TYPES = 132,
    FLAG_SET_DEFAULT_PORT_COMPLEX_SIGNALS = 133,
    FLAG_INITIALIZE_PROPAGATION_PASS = 142
};

// Built-in data type ids: the input port's type and the block's output type.
enum {
    OUTPUT_DOUBLE = 0,
    OUTPUT_SINGLE = 1,
    OUTPUT_INT8 = 2,
    OUTPUT_UINT8 = 3,
    OUTPUT_INT16 = 4,
    OUTPUT_UINT16 = 5,
    OUTPUT_INT32 = 6,
    OUTPUT_UINT32 = 7,
    OUTPUT_BOOLEAN = 8
};

// Bytes of one element of data type id typeId, 0 for an id outside 0 to 8.
inline int32_t elementWidth(int32_t typeId) {
    switch (typeId) {
    case OUTPUT_DOUBLE: return 8;
    case OUTPUT_SINGLE: return 4;
    case OUTPUT_INT8: return 1;
    case OUTPUT_UINT8: return 1;
    case OUTPUT_INT16: return 2;
    case OUTPUT_UINT16: return 2;
    case OUTPUT_INT32: return 4;
    case OUTPUT_UINT32: return 4;
    case OUTPUT_BOOLEAN: return 1;
    default: return 0;
    }
}

#endif
