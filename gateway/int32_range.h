// SPDX-License-Identifier: MIT
// The module's test of the signed 32-bit range, made before a double is
// converted to a count, an index, an id or a flag code, so that no
// conversion leaves the range of its type.
#ifndef VORNALEK_INT32_RANGE_H
#define VORNALEK_INT32_RANGE_H

#include <cmath>

// True when v truncated toward zero is a signed 32-bit integer; false for
// NaN and the infinities.
inline bool truncatesToInt32(double v) { return v > -2147483649.0 && v < 2147483648.0; }

// True when v is a whole number from -2,147,483,648 to 2,147,483,647.
inline bool isWholeInt32(double v) { return truncatesToInt32(v) && std::trunc(v) == v; }

#endif
