// SPDX-License-Identifier: MIT
// The 17 significant digits of a double, correctly rounded to nearest with
// ties to even as printf rounds them (%.16e, %.17g), from one 64 x 128-bit
// product with a power of ten. The product's error is bounded, so the
// routine knows when it cannot be sure of the rounding and says so; that
// happens about once in 2^62 values, and the caller then converts the value
// the slow, exact way.
#ifndef VORNALEK_DIGITS17_H
#define VORNALEK_DIGITS17_H

#include <cstdint>

// Digits that digits17 writes.
#define DIGITS17_COUNT 17

// For a finite magnitude >= 0: writes its first 17 significant digits
// rounded to nearest, ties to even, into digits (17 bytes, no terminating
// zero), and into *exponent the X with magnitude ~ d.dd... x 10^X after the
// rounding; 0 gives 17 zeros and X = 0. Returns false, with nothing
// written, for a negative or non-finite magnitude and when it cannot be sure
// of the rounding.
bool digits17(double magnitude, char* digits, int* exponent);

// As digits17 for a finite magnitude > 0, the digits as the integer they
// make: 10^16 <= *digits < 10^17. False for 0 as well.
bool digits17Integer(double magnitude, uint64_t* digits, int* exponent);

// The 128-bit product of a and b as its high and low 64 bits, built from
// 32-bit halves: the way digits17 multiplies where the compiler has no
// 128-bit integer type.
void multiply64Portable(uint64_t a, uint64_t b, uint64_t* high, uint64_t* low);

#endif
