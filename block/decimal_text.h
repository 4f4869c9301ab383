// SPDX-License-Identifier: MIT
// Decimal digits the quick way, for the plain decimal writer and the
// floating conversions: the number of digits of a 32-bit magnitude, and
// digits written two at a time from a table, each in its place from the
// last back: those of a 32-bit magnitude, an exact count of them with
// leading zeros, or such a count with a decimal point among them.
#ifndef VORNALEK_DECIMAL_TEXT_H
#define VORNALEK_DECIMAL_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// "00" to "99", two digits at a time.
extern const char DECIMAL_PAIRS[201];

// 10^0 to 10^19: the powers of ten that a 64-bit integer holds.
#define DECIMAL_POWER_MAX 19
extern const uint64_t DECIMAL_POWERS[DECIMAL_POWER_MAX + 1];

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

// Writes the eight digits of v < 10^8 at out, leading zeros included.
inline void putDecimalEight(char* out, uint32_t v) {
    const uint32_t high = v / 10000;
    const uint32_t low = v % 10000;
    std::memcpy(out, decimalPair(high / 100), 2);
    std::memcpy(out + 2, decimalPair(high % 100), 2);
    std::memcpy(out + 4, decimalPair(low / 100), 2);
    std::memcpy(out + 6, decimalPair(low % 100), 2);
}

// Writes exactly `count` decimal digits of v < 10^count, leading zeros
// included, from the last ones back; returns their end. Always inlined,
// as putDecimalPoint: its count and its digits then stay in registers.
[[gnu::always_inline]] inline char* putDecimalExactly(char* out, uint64_t v, size_t count) {
    char* const end = out + count;
    char* p = end;
    // v has at most as many digits as are left to write: eight of them at
    // a time while v needs 64 bits, then pairs in 32-bit arithmetic.
    while (v > UINT32_MAX) {
        p -= 8;
        putDecimalEight(p, static_cast<uint32_t>(v % 100000000));
        v /= 100000000;
    }
    auto small = static_cast<uint32_t>(v);
    while (p - out >= 2) {
        p -= 2;
        std::memcpy(p, decimalPair(small % 100), 2);
        small /= 100;
    }
    if (p > out) p[-1] = static_cast<char>('0' + small);
    return end;
}

// Writes the last `pairs` digit pairs of *v back from p, each in its place,
// and takes them off *v; returns where they start.
template <typename T>
inline char* putPairsBack(char* p, T* v, size_t pairs) {
    for (; pairs > 0; --pairs) {
        p -= 2;
        std::memcpy(p, decimalPair(static_cast<uint32_t>(*v % 100)), 2);
        *v /= 100;
    }
    return p;
}

// Writes the `count` digits of v < 10^count as putDecimalExactly does, with
// a decimal point after the first `whole` of them (1 <= whole < count):
// the digits after the point, the point and the whole part, each written
// once in its place, from the last back. Returns the end. Always inlined:
// the compiler would otherwise call it once per value.
[[gnu::always_inline]] inline char* putDecimalPoint(char* out, uint64_t v, size_t count,
                                                    size_t whole) {
    char* const end = out + count + 1;
    char* p = end;
    size_t fraction = count - whole;
    // Eight digits at a time while v needs 64 bits, then one digit and
    // pairs, in 32-bit arithmetic once v fits it.
    while (fraction >= 8 && v > UINT32_MAX) {
        p -= 8;
        putDecimalEight(p, static_cast<uint32_t>(v % 100000000));
        v /= 100000000;
        fraction -= 8;
    }
    if (fraction % 2 != 0) {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    if (v <= UINT32_MAX) {
        auto small = static_cast<uint32_t>(v);
        p = putPairsBack(p, &small, fraction / 2);
        v = small;
    } else {
        p = putPairsBack(p, &v, fraction / 2);
    }
    *--p = '.';
    putDecimalExactly(out, v, whole);
    return end;
}

#endif
