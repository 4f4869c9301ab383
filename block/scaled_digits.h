// SPDX-License-Identifier: MIT
// The leading significant digits of a double, correctly rounded to nearest,
// found with one multiplication or division by an exact power of ten: the
// quick way to the digits of e, f and g conversions for the usual values.
// When the scaled value lies too near a rounding boundary to be sure, or
// outside the range where the power of ten is exact, it gives up and the
// caller converts the value the slow, exact way.
#ifndef VORNALEK_SCALED_DIGITS_H
#define VORNALEK_SCALED_DIGITS_H

#include <cstdint>

#include "block/scaled_integer.h"

// For a finite magnitude > 0 and 1 <= count <= SCALED_DIGITS_MAX: writes
// the first `count` significant digits of the magnitude rounded to nearest
// (ties to even, as printf rounds) into digits, and into *exponent the X
// with magnitude ~ d.dd... x 10^X after the rounding. Returns false, with
// nothing written, when it cannot be sure of them; the floating-point
// rounding mode must be to nearest.
bool scaledDigits(double magnitude, int count, char* digits, int* exponent);

// scaledInteger (scaled_integer.h) gives the same digits as the integer
// they make.

// At most this many digits are made by scaledFixedDigits: those of a 64-bit
// integer.
#define SCALED_FIXED_DIGITS_MAX 20

// For a finite magnitude >= 0 and 0 <= decimals: writes the digits of the
// magnitude x 10^decimals rounded to nearest (ties to even) into digits, no
// leading zeros and at least one digit, and their number into *length.
// Returns false, with nothing written, when it cannot be sure of them.
bool scaledFixedDigits(double magnitude, int decimals, char* digits, int* length);

#endif
