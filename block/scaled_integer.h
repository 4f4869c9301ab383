// SPDX-License-Identifier: MIT
// The quick scaling's core, inline for the floating conversions' hot path:
// the leading significant digits of a double as the integer they make,
// correctly rounded to nearest, through one multiplication or division by
// an exact power of ten (see scaled_digits.h). The tables are in
// scaled_digits.cpp.
#ifndef VORNALEK_SCALED_INTEGER_H
#define VORNALEK_SCALED_INTEGER_H

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "block/decimal_text.h"
#include "block/log10_pow2.h"

// At most this many digits are made the quick way.
#define SCALED_DIGITS_MAX 15
static_assert(SCALED_DIGITS_MAX < DECIMAL_POWER_MAX, "10^count is in the table");

// 10^0 to 10^22: every one a double without rounding.
#define SCALED_EXACT_POWER_MAX 22
extern const double SCALED_EXACT_POWERS[SCALED_EXACT_POWER_MAX + 1];

// 10^-22 to 10^37 rounded to nearest, to tell which side of a power of ten
// a magnitude lies on: the decimal exponents that a scale within
// +-SCALED_EXACT_POWER_MAX reaches for up to SCALED_DIGITS_MAX digits, and
// one more.
#define SCALED_BOUND_POWER_MIN (-SCALED_EXACT_POWER_MAX)
#define SCALED_BOUND_POWER_MAX (SCALED_DIGITS_MAX + SCALED_EXACT_POWER_MAX)
extern const double SCALED_BOUND_POWERS[SCALED_BOUND_POWER_MAX - SCALED_BOUND_POWER_MIN + 1];

// magnitude x 10^k with one rounding, |k| <= SCALED_EXACT_POWER_MAX.
inline double scaledByPower(double magnitude, int k) {
    return k >= 0 ? magnitude * SCALED_EXACT_POWERS[k] : magnitude / SCALED_EXACT_POWERS[-k];
}

// The integer nearest to the exact product that `y` is the rounded value
// of; false when that cannot be told from y. Rounding to nearest is
// monotonic and keeps a half-integer h (a double here) where it is, so
// y < h means the exact product is below h and y > h means it is above:
// only y on a half-integer leaves the side of the tie unknown. Below 2^52
// every half-integer is a double, which that argument needs.
//
// The integer comes from the sum y + 2^52, which lies in [2^52, 2^53] where
// the doubles are the integers: the addition rounds y to its nearest
// integer, and the sum's bits less those of 2^52 are that integer (2^53,
// from a y that rounds up to 2^52, gives 2^52 as well). That is shorter
// than a conversion to an integer and back. The difference of y and the
// rounded integer is exact (both are multiples of y's last place and lie
// within one half of each other): a half means a tie.
inline bool scaledNearestInteger(double y, uint64_t* n) {
    const double two52 = 0x1p52;
    if (!(y >= 0 && y < two52)) return false;
    const double sum = y + two52;
    const double off = y - (sum - two52);  // both differences exact
    if (off == 0.5 || off == -0.5) return false;
    uint64_t bits = 0;
    uint64_t base = 0;
    std::memcpy(&bits, &sum, sizeof bits);
    std::memcpy(&base, &two52, sizeof base);
    *n = bits - base;
    return true;
}

// q in [-1022, 1023] for the binary exponent q of a normal double, whose
// magnitude then lies in [2^q, 2^(q+1)).
inline int scaledBinaryExponent(double magnitude) {
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}

// For a finite magnitude > 0 and 1 <= count <= SCALED_DIGITS_MAX: the first
// `count` significant digits of the magnitude rounded to nearest (ties to
// even, as printf rounds) as the integer they make, 10^(count-1) <= *digits
// < 10^count, and in *exponent the X with magnitude ~ d.dd... x 10^X after
// the rounding. Returns false, with nothing written, when it cannot be sure
// of them; the floating-point rounding mode must be to nearest. Always
// inlined: its digits and exponent then stay in registers.
[[gnu::always_inline]] inline bool scaledInteger(double magnitude, int count, uint64_t* digits,
                                                 int* exponent) {
    if (count < 1 || count > SCALED_DIGITS_MAX) return false;
    if (!(magnitude >= DBL_MIN && magnitude <= DBL_MAX)) return false;
    // The decimal exponent: floor(log10(magnitude)) is the binary one's
    // estimate or one more, one more when the magnitude reaches the next
    // power of ten. Within a rounding of a power of ten the table may leave
    // x one off either way; the checks below catch both.
    int x = floorLog10Pow2(scaledBinaryExponent(magnitude));
    if (x + 1 >= SCALED_BOUND_POWER_MIN && x + 1 <= SCALED_BOUND_POWER_MAX) {
        x += magnitude >= SCALED_BOUND_POWERS[x + 1 - SCALED_BOUND_POWER_MIN] ? 1 : 0;
    }
    int k = count - 1 - x;
    if (k < -SCALED_EXACT_POWER_MAX || k > SCALED_EXACT_POWER_MAX) return false;
    uint64_t n = 0;
    if (!scaledNearestInteger(scaledByPower(magnitude, k), &n)) return false;
    const uint64_t top = DECIMAL_POWERS[count];
    if (n >= top) {
        // The magnitude is 10^(x+1) or more, or rounds up to it: either
        // way its digits are those at the next scale.
        ++x;
        --k;
        if (k < -SCALED_EXACT_POWER_MAX) return false;
        if (!scaledNearestInteger(scaledByPower(magnitude, k), &n)) return false;
    }
    if (n < DECIMAL_POWERS[count - 1] || n >= top) return false;
    *digits = n;
    *exponent = x;
    return true;
}

#endif
