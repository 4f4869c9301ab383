// SPDX-License-Identifier: MIT
// Conversions of source values to the port's data type, through the
// host's element conversions (host/common/element_convert.h), which test
// every range before the cast, so none is undefined.
#include "host/engine/signal_conversion.h"

#include <cstring>

#include "gateway/protocol.h"
#include "host/common/element_convert.h"

namespace vornalek::engine {

namespace {

// Copies bytes rather than assigning through a cast pointer, so out needs no particular alignment.
// The argument's type fixes how many bytes are written, so callers convert to the port's type
// first.
template <class T>
void store(T value, void* out) {
    std::memcpy(out, &value, sizeof value);
}

}  // namespace

float toSingle(double v) { return singleNearest(v); }
std::int8_t toInt8(double v) { return roundSaturate<std::int8_t>(v); }
std::uint8_t toUint8(double v) { return roundSaturate<std::uint8_t>(v); }
std::int16_t toInt16(double v) { return roundSaturate<std::int16_t>(v); }
std::uint16_t toUint16(double v) { return roundSaturate<std::uint16_t>(v); }
std::int32_t toInt32(double v) { return roundSaturate<std::int32_t>(v); }
std::uint32_t toUint32(double v) { return roundSaturate<std::uint32_t>(v); }
// Both +0.0 and -0.0 compare equal to zero and give 0, while 0.25 gives 1 although the integer
// conversions round it to 0.
std::uint8_t toBoolean(double v) { return v != 0.0 ? 1 : 0; }

// Each case's conversion returns the port's element type, which sets the width store writes. For
// example, 300.0 as OUTPUT_UINT8 saturates to 255 and fills one byte, and -2.5 as OUTPUT_INT8
// becomes -3.
bool convertSample(double v, std::int32_t typeId, void* out) {
    switch (typeId) {
    case OUTPUT_DOUBLE: store(v, out); return true;
    case OUTPUT_SINGLE: store(toSingle(v), out); return true;
    case OUTPUT_INT8: store(toInt8(v), out); return true;
    case OUTPUT_UINT8: store(toUint8(v), out); return true;
    case OUTPUT_INT16: store(toInt16(v), out); return true;
    case OUTPUT_UINT16: store(toUint16(v), out); return true;
    case OUTPUT_INT32: store(toInt32(v), out); return true;
    case OUTPUT_UINT32: store(toUint32(v), out); return true;
    case OUTPUT_BOOLEAN: store(toBoolean(v), out); return true;
    default: return false;
    }
}

}  // namespace vornalek::engine
