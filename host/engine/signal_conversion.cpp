// Conversions of source values to the port's data type. Every conversion to
// a narrower type is range-checked before the cast, so none is undefined.
#include "host/engine/signal_conversion.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "gateway/protocol.h"

namespace vornalek::engine {

namespace {

template <class T>
T roundSaturate(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);  // halves away from zero
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    if (r <= lo) return std::numeric_limits<T>::min();
    if (r >= hi) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

template <class T>
void store(T value, void* out) {
    std::memcpy(out, &value, sizeof value);
}

}  // namespace

float toSingle(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    const double magnitude = std::fabs(v);
    if (magnitude <= static_cast<double>(FLT_MAX)) return static_cast<float>(v);
    // Beyond FLT_MAX: the halfway point to 2^128 rounds to infinity (FLT_MAX
    // has an odd significand), anything below it to FLT_MAX.
    const double halfway = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    const float result = magnitude < halfway ? FLT_MAX : std::numeric_limits<float>::infinity();
    return v < 0 ? -result : result;
}

std::int8_t toInt8(double v) { return roundSaturate<std::int8_t>(v); }
std::uint8_t toUint8(double v) { return roundSaturate<std::uint8_t>(v); }
std::int16_t toInt16(double v) { return roundSaturate<std::int16_t>(v); }
std::uint16_t toUint16(double v) { return roundSaturate<std::uint16_t>(v); }
std::int32_t toInt32(double v) { return roundSaturate<std::int32_t>(v); }
std::uint32_t toUint32(double v) { return roundSaturate<std::uint32_t>(v); }
std::uint8_t toBoolean(double v) { return v != 0.0 ? 1 : 0; }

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
