// SPDX-License-Identifier: MIT
// How the block reads its numeric dialog parameters: element values as
// doubles, and the conversions to the channel count and output type id.
#ifndef VORNALEK_PARAMETER_VALUES_H
#define VORNALEK_PARAMETER_VALUES_H

#include <cstddef>
#include <cstdint>
#include <limits>

#include "block/recorder.h"
#include "gateway/host_interface.h"
#include "gateway/int32_range.h"

// The real data of `p` and its element count in *count when `p` is a
// dense, real, double array (its data then hold one double per element,
// in column order); else null and a count of 0. Every reader below goes
// through here: its four tests and two reads are one call each into the
// array library, and the output path makes them for three parameters on
// every hit, from these call sites alone.
const double* denseDoubleData(const mxArray* p, size_t* count);

// Element i of dialog parameter `index`, read as a double; NaN when the
// parameter is not a dense real double array or lacks element i.
inline double paramElement(const SimStruct* S, int32_t index, int32_t i) {
    size_t available = 0;
    const double* data = denseDoubleData(ssGetSFcnParam(S, index), &available);
    if (i < 0 || static_cast<size_t>(i) >= available) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return data[i];
}

// Elements 0 to count - 1 of dialog parameter `index` into values[0] to
// values[count - 1], the array read once; elements it lacks read as NaN,
// as paramElement reads them.
inline void paramElements(const SimStruct* S, int32_t index, int32_t count, double* values) {
    size_t available = 0;
    const double* data = denseDoubleData(ssGetSFcnParam(S, index), &available);
    for (int32_t i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i);
        values[i] = k < available ? data[k] : std::numeric_limits<double>::quiet_NaN();
    }
}

// True when the channel count value v converts to a 32-bit count.
inline bool channelCountFits(double v) { return v >= 0.0 && truncatesToInt32(v); }

// Channel count: element 0 of NUM_CHANNELS truncated toward zero. A value
// that is not finite or does not fit a signed 32-bit count gives 0 (the
// parameter checks refuse such values; the readers then store nothing).
inline int32_t channelCount(const SimStruct* S) {
    const double v = paramElement(S, NUM_CHANNELS, 0);
    if (!channelCountFits(v)) return 0;
    return static_cast<int32_t>(v);
}

// Output type id: element 0 of OUTPUT_TYPE minus 0.7, truncated toward zero.
// Returns -1 (an id that every reader refuses) when OUTPUT_TYPE is empty, not
// a real double array, or holds a value whose id leaves the 32-bit range.
int32_t outputTypeId(const SimStruct* S);

#endif
