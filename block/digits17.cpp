// SPDX-License-Identifier: MIT
// The 17 significant digits as text, and the portable 64 x 64-bit product;
// the routine that finds them is inline in digits17.h.
#include "block/digits17.h"

#include <cstring>

#include "block/decimal_text.h"

namespace {

// The 17 digits of 10^16 <= n < 10^17.
void putSeventeen(char* out, uint64_t n) {
    out[0] = static_cast<char>('0' + n / DIGITS17_TEN_16);
    const uint64_t rest = n % DIGITS17_TEN_16;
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
