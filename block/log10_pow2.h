// SPDX-License-Identifier: MIT
// floor(b x log10(2)) in integers: the decimal exponent that a binary one
// gives, for the digit routines that estimate a value's decimal exponent
// from its bits.
#ifndef VORNALEK_LOG10_POW2_H
#define VORNALEK_LOG10_POW2_H

#include <cstdint>

// floor(b x log10(2)) for |b| <= 1650: 78913 / 2^18 is log10(2) closely
// enough that no integer lies between b x 78913 / 2^18 and b x log10(2) in
// that range.
inline int floorLog10Pow2(int b) {
    if (b >= 0) return static_cast<int>((static_cast<uint32_t>(b) * 78913U) >> 18);
    const uint32_t n = static_cast<uint32_t>(-b);
    return -static_cast<int>((n * 78913U + (1U << 18) - 1) >> 18);
}

#endif
