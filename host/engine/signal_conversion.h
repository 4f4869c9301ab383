// SPDX-License-Identifier: MIT
// How a double from the input source reaches an input port element of the
// port's data type (built-in type ids 0 to 8):
//   double   unchanged;
//   single   the nearest single (halfway cases to even, beyond the single
//            range +-infinity, NaN stays NaN);
//   integers rounded to nearest with halves away from zero, then saturated
//            to the type's range; NaN gives 0;
//   boolean  1 for any nonzero value, NaN included (NaN is not zero), else 0.
#ifndef VORNALEK_ENGINE_SIGNAL_CONVERSION_H
#define VORNALEK_ENGINE_SIGNAL_CONVERSION_H

#include <cstddef>
#include <cstdint>

namespace vornalek::engine {

float toSingle(double v);
std::int8_t toInt8(double v);
std::uint8_t toUint8(double v);
std::int16_t toInt16(double v);
std::uint16_t toUint16(double v);
std::int32_t toInt32(double v);
std::uint32_t toUint32(double v);
std::uint8_t toBoolean(double v);

// Writes v converted to type id `typeId` into `out`, which holds at least
// the type's size in bytes. Returns false (writing nothing) for an id
// outside 0 to 8.
bool convertSample(double v, std::int32_t typeId, void* out);

}  // namespace vornalek::engine

#endif
