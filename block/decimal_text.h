// SPDX-License-Identifier: MIT
// Decimal digits of a 32-bit magnitude, the quick way for the plain decimal
// writer and the digits of the floating conversions: the number of digits,
// then two digits at a time from a table, written in their place from the
// last pair back.
#ifndef VORNALEK_DECIMAL_TEXT_H
#define VORNALEK_DECIMAL_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// "00" to "99", two digits at a time.
extern const char DECIMAL_PAIRS[201];

// The two digits of v < 100.
inline const char* decimalPair(uint32_t v) { return DECIMAL_PAIRS + 2 * static_cast<size_t>(v); }

// The number of decimal digits of v (1 for 0). Compares rather than
// computes: for values that change little from one to the next the branches
// are foreseen, and the place of the next value waits on no arithmetic.
inline unsigned decimalDigits32(uint32_t v) {
    if (v < 10) return 1;
    if (v < 100) return 2;
    if (v < 1000) return 3;
    if (v < 10000) return 4;
    if (v < 100000) return 5;
    if (v < 1000000) return 6;
    if (v < 10000000) return 7;
    if (v < 100000000) return 8;
    return v < 1000000000 ? 9 : 10;
}

// Writes the decimal digits of v at out; returns their end.
inline char* putDecimal32(char* out, uint32_t v) {
    char* const end = out + decimalDigits32(v);
    char* p = end;
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, decimalPair(v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        std::memcpy(p - 2, decimalPair(v), 2);
    } else {
        p[-1] = static_cast<char>('0' + v);
    }
    return end;
}

#endif
