// SPDX-License-Identifier: MIT
// Correctly rounded leading digits through one exact power of ten (the
// core is scaledInteger, scaled_integer.h): the digits as text, the digits
// of %f, and the tables of powers of ten they read.
#include "block/scaled_digits.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "block/decimal_text.h"

static_assert(SCALED_FIXED_DIGITS_MAX == std::numeric_limits<uint64_t>::digits10 + 1,
              "the digits of any 64-bit integer");

// The tables of scaled_integer.h.
const double SCALED_EXACT_POWERS[SCALED_EXACT_POWER_MAX + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

const double SCALED_BOUND_POWERS[SCALED_BOUND_POWER_MAX - SCALED_BOUND_POWER_MIN + 1] = {
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
    1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
    1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
    1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,
    1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37};

namespace {

// Writes the decimal digits of n at `digits` (SCALED_FIXED_DIGITS_MAX bytes
// of room); returns their end.
char* putDigits(char* digits, uint64_t n) {
    if (n <= UINT32_MAX) return putDecimal32(digits, static_cast<uint32_t>(n));
    return std::to_chars(digits, digits + SCALED_FIXED_DIGITS_MAX, n).ptr;
}

}  // namespace

bool scaledDigits(double magnitude, int count, char* digits, int* exponent) {
    uint64_t n = 0;
    if (!scaledInteger(magnitude, count, &n, exponent)) return false;
    putDigits(digits, n);  // 10^(count-1) <= n < 10^count: `count` digits
    return true;
}

bool scaledFixedDigits(double magnitude, int decimals, char* digits, int* length) {
    if (decimals < 0 || decimals > SCALED_EXACT_POWER_MAX) return false;
    uint64_t n = 0;
    if (!scaledNearestInteger(scaledByPower(magnitude, decimals), &n)) return false;
    *length = static_cast<int>(putDigits(digits, n) - digits);
    return true;
}
