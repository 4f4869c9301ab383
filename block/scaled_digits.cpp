// SPDX-License-Identifier: MIT
// Correctly rounded leading digits through one exact power of ten: the
// magnitude times 10^k (k the scale that puts `count` digits before the
// point) is rounded once by the floating-point unit; its nearest integer
// is the exact product's unless it lands on a half.
#include "block/scaled_digits.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

#include "block/decimal_text.h"
#include "block/log10_pow2.h"

static_assert(SCALED_FIXED_DIGITS_MAX == std::numeric_limits<uint64_t>::digits10 + 1,
              "the digits of any 64-bit integer");

namespace {

// 10^0 to 10^22: every one a double without rounding.
const int EXACT_POWER_MAX = 22;
const double EXACT_POWERS[EXACT_POWER_MAX + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

const uint64_t INTEGER_POWERS[SCALED_DIGITS_MAX + 1] = {1ULL,
                                                        10ULL,
                                                        100ULL,
                                                        1000ULL,
                                                        10000ULL,
                                                        100000ULL,
                                                        1000000ULL,
                                                        10000000ULL,
                                                        100000000ULL,
                                                        1000000000ULL,
                                                        10000000000ULL,
                                                        100000000000ULL,
                                                        1000000000000ULL,
                                                        10000000000000ULL,
                                                        100000000000000ULL,
                                                        1000000000000000ULL};

// 10^-22 to 10^37 rounded to nearest, to tell which side of a power of ten
// a magnitude lies on: the decimal exponents that a scale within
// +-EXACT_POWER_MAX reaches for up to SCALED_DIGITS_MAX digits, and one more.
const int BOUND_POWER_MIN = -EXACT_POWER_MAX;
const int BOUND_POWER_MAX = SCALED_DIGITS_MAX + EXACT_POWER_MAX;
const double BOUND_POWERS[BOUND_POWER_MAX - BOUND_POWER_MIN + 1] = {
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
    1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
    1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
    1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,
    1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37};

// Below 2^52 every half-integer is a double, which the rounding argument
// of nearestInteger needs.
const double SCALED_LIMIT = 0x1p52;

// magnitude x 10^k with one rounding, |k| <= EXACT_POWER_MAX.
double scaled(double magnitude, int k) {
    return k >= 0 ? magnitude * EXACT_POWERS[k] : magnitude / EXACT_POWERS[-k];
}

// The integer nearest to the exact product that `y` is the rounded value
// of; false when that cannot be told from y. Rounding to nearest is
// monotonic and keeps a half-integer h (a double here) where it is, so
// y < h means the exact product is below h and y > h means it is above:
// only y on a half-integer leaves the side of the tie unknown.
bool nearestInteger(double y, uint64_t* n) {
    if (!(y >= 0 && y < SCALED_LIMIT)) return false;
    // y lies in [0, 2^52): the conversion truncates, which is the floor,
    // and the whole part converts back exactly.
    const uint64_t whole = static_cast<uint64_t>(y);
    const double fraction = y - static_cast<double>(whole);  // exact
    if (fraction == 0.5) return false;
    *n = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

// q in [-1022, 1023] for the binary exponent q of a normal double, whose
// magnitude then lies in [2^q, 2^(q+1)).
int binaryExponent(double magnitude) {
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}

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

bool scaledInteger(double magnitude, int count, uint64_t* digits, int* exponent) {
    if (count < 1 || count > SCALED_DIGITS_MAX) return false;
    if (!(magnitude >= DBL_MIN && magnitude <= DBL_MAX)) return false;
    // The decimal exponent: floor(log10(magnitude)) is the binary one's
    // estimate or one more, one more when the magnitude reaches the next
    // power of ten. Within a rounding of a power of ten the table may leave
    // x one off either way; the checks below catch both.
    int x = floorLog10Pow2(binaryExponent(magnitude));
    if (x + 1 >= BOUND_POWER_MIN && x + 1 <= BOUND_POWER_MAX) {
        x += magnitude >= BOUND_POWERS[x + 1 - BOUND_POWER_MIN] ? 1 : 0;
    }
    int k = count - 1 - x;
    if (k < -EXACT_POWER_MAX || k > EXACT_POWER_MAX) return false;
    uint64_t n = 0;
    if (!nearestInteger(scaled(magnitude, k), &n)) return false;
    const uint64_t top = INTEGER_POWERS[count];
    if (n >= top) {
        // The magnitude is 10^(x+1) or more, or rounds up to it: either
        // way its digits are those at the next scale.
        ++x;
        --k;
        if (k < -EXACT_POWER_MAX) return false;
        if (!nearestInteger(scaled(magnitude, k), &n)) return false;
    }
    if (n < INTEGER_POWERS[count - 1] || n >= top) return false;
    *digits = n;
    *exponent = x;
    return true;
}

bool scaledFixedDigits(double magnitude, int decimals, char* digits, int* length) {
    if (decimals < 0 || decimals > EXACT_POWER_MAX) return false;
    uint64_t n = 0;
    if (!nearestInteger(scaled(magnitude, decimals), &n)) return false;
    *length = static_cast<int>(putDigits(digits, n) - digits);
    return true;
}
