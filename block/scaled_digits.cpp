// SPDX-License-Identifier: MIT
// Correctly rounded leading digits through one exact power of ten: the
// magnitude times 10^k (k the scale that puts `count` digits before the
// point) is rounded once by the floating-point unit; its nearest integer
// is the exact product's unless it lands on a half.
#include "block/scaled_digits.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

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

// Below 2^52 every half-integer is a double, which the rounding argument
// of nearestInteger needs.
const double SCALED_LIMIT = 0x1p52;

// log10(2), to estimate the decimal exponent from the binary one.
const double LOG10_2 = 0.30102999566398120;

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
    const double whole = std::floor(y);
    const double fraction = y - whole;  // exact
    if (fraction == 0.5) return false;
    *n = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

}  // namespace

bool scaledDigits(double magnitude, int count, char* digits, int* exponent) {
    if (count < 1 || count > SCALED_DIGITS_MAX) return false;
    if (!(magnitude >= DBL_MIN && magnitude <= DBL_MAX)) return false;
    int binary = 0;
    std::frexp(magnitude, &binary);  // magnitude in [2^(binary-1), 2^binary)
    // floor(log10(magnitude)) is x or x + 1.
    int x = static_cast<int>(std::floor((binary - 1) * LOG10_2));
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
    std::to_chars(digits, digits + count, n);  // exactly `count` digits
    *exponent = x;
    return true;
}

bool scaledFixedDigits(double magnitude, int decimals, char* digits, int* length) {
    if (decimals < 0 || decimals > EXACT_POWER_MAX) return false;
    uint64_t n = 0;
    if (!nearestInteger(scaled(magnitude, decimals), &n)) return false;
    *length =
        static_cast<int>(std::to_chars(digits, digits + SCALED_FIXED_DIGITS_MAX, n).ptr - digits);
    return true;
}
