// SPDX-License-Identifier: MIT
// 17 significant digits through one 64 x 128-bit product: the magnitude,
// M x 2^e with M normalized to 64 bits, times 10^k from block/ten_powers.h
// (k chosen so that the product has 17 or 18 digits before the point)
// gives the integer part and the top of the fraction, which decide the
// rounding unless they lie within the product's error of a rounding
// boundary.
#include "block/digits17.h"

#include <cstring>

#include "block/decimal_text.h"
#include "block/log10_pow2.h"
#include "block/ten_powers.h"

namespace {

const uint64_t TEN_16 = 10000000000000000ULL;
const uint64_t TEN_17 = 100000000000000000ULL;
const uint64_t TEN_18 = 1000000000000000000ULL;
const uint64_t HALF = 0x8000000000000000ULL;

void multiply64(uint64_t a, uint64_t b, uint64_t* high, uint64_t* low) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    const Wide p = static_cast<Wide>(a) * b;
    *high = static_cast<uint64_t>(p >> 64);
    *low = static_cast<uint64_t>(p);
#else
    multiply64Portable(a, b, high, low);
#endif
}

// Leading zero bits of a nonzero x.
int leadingZeros(uint64_t x) {
#if defined(__GNUC__)
    return __builtin_clzll(x);
#else
    int n = 0;
    for (; (x & HALF) == 0; x <<= 1) ++n;
    return n;
#endif
}

// The 17 digits of 10^16 <= n < 10^17.
void putSeventeen(char* out, uint64_t n) {
    out[0] = static_cast<char>('0' + n / TEN_16);
    const uint64_t rest = n % TEN_16;
    putDecimalEight(out + 1, static_cast<uint32_t>(rest / 100000000U));
    putDecimalEight(out + 9, static_cast<uint32_t>(rest % 100000000U));
}

}  // namespace

void multiply64Portable(uint64_t a, uint64_t b, uint64_t* high, uint64_t* low) {
    const uint64_t aLow = a & 0xffffffffU;
    const uint64_t aHigh = a >> 32;
    const uint64_t bLow = b & 0xffffffffU;
    const uint64_t bHigh = b >> 32;
    const uint64_t ll = aLow * bLow;
    const uint64_t lh = aLow * bHigh;
    const uint64_t hl = aHigh * bLow;
    const uint64_t hh = aHigh * bHigh;
    // The middle column: at most 3 x (2^32 - 1), no overflow.
    const uint64_t middle = (ll >> 32) + (lh & 0xffffffffU) + (hl & 0xffffffffU);
    *low = (middle << 32) | (ll & 0xffffffffU);
    *high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

bool digits17(double magnitude, char* digits, int* exponent) {
    if (magnitude == 0) {
        std::memset(digits, '0', DIGITS17_COUNT);
        *exponent = 0;
        return true;
    }
    uint64_t n = 0;
    if (!digits17Integer(magnitude, &n, exponent)) return false;
    putSeventeen(digits, n);
    return true;
}

bool digits17Integer(double magnitude, uint64_t* digits, int* exponent) {
    if (!(magnitude > 0)) return false;
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int field = static_cast<int>(bits >> 52);  // the sign bit is 0
    if (field == 0x7ff) return false;
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    // magnitude = m x 2^e2, then M x 2^e with the top bit of M set.
    const uint64_t m = field == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int e2 = field == 0 ? -1074 : field - 1075;
    const int shift = leadingZeros(m);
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
    multiply64(M, power[1], &h1, &w0);
    multiply64(M, power[0], &h2, &l2);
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
    if (whole < TEN_16 || whole >= TEN_18) return false;

    uint64_t n = 0;
    bool up = false;
    if (whole < TEN_17) {
        // Round whole.top: up above a half, to even on it.
        n = whole;
        if (!exact && (top == HALF - 1 || top == HALF)) return false;
        up = top > HALF || (top == HALF && (rest || (n & 1) != 0));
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
    if (n == TEN_17) {
        n = TEN_16;
        ++x;
    }
    *digits = n;
    *exponent = x;
    return true;
}
