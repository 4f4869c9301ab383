// SPDX-License-Identifier: MIT
// The 17 significant digits of a double, correctly rounded to nearest with
// ties to even as printf rounds them (%.16e, %.17g), from one 64 x 128-bit
// product with a power of ten. The product's error is bounded, so the
// routine knows when it cannot be sure of the rounding and says so; that
// happens about once in 2^62 values, and the caller then converts the value
// the slow, exact way.
//
// The routine is inline, for the floating conversions' hot path: the
// magnitude, M x 2^e with M normalized to 64 bits, times 10^k from
// block/ten_powers.h (k chosen so that the product has 17 or 18 digits
// before the point) gives the integer part and the top of the fraction,
// which decide the rounding unless they lie within the product's error of a
// rounding boundary.
#ifndef VORNALEK_DIGITS17_H
#define VORNALEK_DIGITS17_H

#include <cstdint>
#include <cstring>

#include "block/digit_words.h"
#include "block/log10_pow2.h"
#include "block/ten_powers.h"

// Digits that digits17 writes.
#define DIGITS17_COUNT 17

// For a finite magnitude >= 0: writes its first 17 significant digits
// rounded to nearest, ties to even, into digits (17 bytes, no terminating
// zero), and into *exponent the X with magnitude ~ d.dd... x 10^X after the
// rounding; 0 gives 17 zeros and X = 0. Returns false, with nothing
// written, for a negative or non-finite magnitude and when it cannot be sure
// of the rounding.
bool digits17(double magnitude, char* digits, int* exponent);

// The 128-bit product of a and b as its high and low 64 bits, built from
// 32-bit halves: the way digits17 multiplies where the compiler has no
// 128-bit integer type.
void multiply64Portable(uint64_t a, uint64_t b, uint64_t* high, uint64_t* low);

#define DIGITS17_TEN_16 10000000000000000ULL
#define DIGITS17_TEN_17 100000000000000000ULL
#define DIGITS17_TEN_18 1000000000000000000ULL
#define DIGITS17_HALF 0x8000000000000000ULL

// The 128-bit product of a and b.
inline void digits17Multiply(uint64_t a, uint64_t b, uint64_t* high, uint64_t* low) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    const Wide p = static_cast<Wide>(a) * b;
    *high = static_cast<uint64_t>(p >> 64);
    *low = static_cast<uint64_t>(p);
#else
    multiply64Portable(a, b, high, low);
#endif
}

// As digits17 for a finite magnitude > 0, the digits as the integer they
// make: 10^16 <= *digits < 10^17. False for 0 as well.
[[gnu::always_inline]] inline bool digits17Integer(double magnitude, uint64_t* digits,
                                                   int* exponent) {
    if (!(magnitude > 0)) return false;
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int field = static_cast<int>(bits >> 52);  // the sign bit is 0
    if (field == 0x7ff) return false;
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    // magnitude = m x 2^e2, then M x 2^e with the top bit of M set.
    const uint64_t m = field == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int e2 = field == 0 ? -1074 : field - 1075;
    const int shift = leadingZeroBits(m);
    const uint64_t M = m << shift;
    const int e = e2 - shift;
    // magnitude in [2^(e+63), 2^(e+64)): floor(log10(magnitude)) is x or
    // x + 1, so magnitude x 10^(16-x) has 17 or 18 digits before the point.
    int x = floorLog10Pow2(e + 63);
    const int k = 16 - x;
    if (k < TEN_POWER_MIN || k > TEN_POWER_MAX) return false;
    const uint64_t* power = TEN_POWER_MANTISSAS[k - TEN_POWER_MIN];
    const int q = TEN_POWER_EXPONENTS[k - TEN_POWER_MIN];
    const bool exact = k >= 0 && k <= TEN_POWER_EXACT_MAX;

    // M x P in three words w2 w1 w0; magnitude x 10^k = M x P x 2^(e+q),
    // short of M x 2^(e+q) at most when P was rounded down.
    uint64_t h1 = 0;
    uint64_t w0 = 0;
    uint64_t h2 = 0;
    uint64_t l2 = 0;
    digits17Multiply(M, power[1], &h1, &w0);
    digits17Multiply(M, power[0], &h2, &l2);
    const uint64_t w1 = l2 + h1;
    const uint64_t w2 = h2 + (w1 < h1 ? 1 : 0);
    // The point lies s bits into w2; M x P >= 2^190 and the integer part
    // < 10^18 keep s between 3 and 11.
    const int s = -(e + q) - 128;
    if (s < 1 || s > 63) return false;
    const uint64_t whole = w2 >> s;
    // top: the first 64 bits of the fraction. When P was rounded down the
    // true fraction lies in [top, top + 2) units of its last bit (the error,
    // under 2^64, is under a quarter unit there); when P is exact, `rest`
    // tells whether bits below top are set.
    const uint64_t top = (w2 << (64 - s)) | (w1 >> s);
    const bool rest = (w1 << (64 - s)) != 0 || w0 != 0;
    if (whole < DIGITS17_TEN_16 || whole >= DIGITS17_TEN_18) return false;

    uint64_t n = 0;
    bool up = false;
    if (whole < DIGITS17_TEN_17) {
        // Round whole.top: up above a half, to even on it.
        n = whole;
        if (!exact && (top == DIGITS17_HALF - 1 || top == DIGITS17_HALF)) return false;
        up = top > DIGITS17_HALF || (top == DIGITS17_HALF && (rest || (n & 1) != 0));
    } else {
        // 18 digits: the last one, r, and the fraction decide.
        n = whole / 10;
        const uint64_t r = whole % 10;
        ++x;
        if (exact) {
            up = r > 5 || (r == 5 && (top != 0 || rest || (n & 1) != 0));
        } else {
            if ((r == 5 && top == 0) || (r == 4 && top >= ~uint64_t{0} - 1)) return false;
            up = r >= 5;
        }
    }
    if (up) ++n;
    if (n == DIGITS17_TEN_17) {
        n = DIGITS17_TEN_16;
        ++x;
    }
    *digits = n;
    *exponent = x;
    return true;
}

#endif
