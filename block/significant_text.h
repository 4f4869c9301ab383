// SPDX-License-Identifier: MIT
// The e and g styles laid out from a value's significant digits as the
// integer they make, the quick way: the digits found by the quick scaling
// or at 17 digits by digits17, then written as words (digit_words.h) with
// the point and the exponent stored over them. Inline, for the floating
// routines of argument_text.cpp and for the row loop of plain floating
// values alike; each writes into a body with room for VALUE_TEXT_MAX bytes
// and returns the length of its text.
#ifndef VORNALEK_SIGNIFICANT_TEXT_H
#define VORNALEK_SIGNIFICANT_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "block/decimal_text.h"
#include "block/digit_words.h"
#include "block/digits17.h"
#include "block/scaled_integer.h"

// The first `count` significant digits of a finite value > 0 as the
// integer they make, 10^(count-1) <= *digits < 10^count, rounded as printf
// rounds them, and the exponent X of the e style: the quick scaling, or
// digits17 at 17 digits. False for the values whose digits only the exact
// conversion gives.
[[gnu::always_inline]] inline bool significantInteger(double magnitude, int count, uint64_t* digits,
                                                      int* exponent) {
    if (scaledInteger(magnitude, count, digits, exponent)) return true;
    return count == DIGITS17_COUNT && digits17Integer(magnitude, digits, exponent);
}

// The significant digits of %e and %g at a precision (-1 when none is
// given): e gives one digit before the point and the precision after it,
// 6 by default; g gives the precision, 6 by default and 1 for 0.
inline int exponentDigitsCount(int32_t precision) { return (precision < 0 ? 6 : precision) + 1; }
inline int generalDigitsCount(int32_t precision) {
    return precision < 0 ? 6 : precision == 0 ? 1 : precision;
}

// Writes the exponent as printf does: the letter (e or E), its sign and at
// least two digits (|x| < 1000 for any double). Returns the end.
[[gnu::always_inline]] inline char* putExponent(char* out, int x, char letter) {
    out[0] = letter;
    out[1] = x < 0 ? '-' : '+';
    const unsigned magnitude = static_cast<unsigned>(x < 0 ? -x : x);
    if (magnitude < 100) {
        std::memcpy(out + 2, decimalPair(magnitude), 2);
        return out + 4;
    }
    out[2] = static_cast<char>('0' + magnitude / 100 % 10);
    std::memcpy(out + 3, decimalPair(magnitude % 100), 2);
    return out + 5;
}

// %e from its count = precision + 1 significant digits as an integer n and
// the exponent x: the first digit, the point and the others when there are
// others, then the exponent.
[[gnu::always_inline]] inline size_t exponentDigitsText(uint64_t n, int count, int x, char letter,
                                                        char* body) {
    const DigitStream s = digitStream(n, count);
    char* out = body + 1;
    if (count > 1) {
        out = putDigitsWithPoint(body, s, static_cast<size_t>(count), 1);
    } else {
        putDigitStream(body, s);
    }
    return static_cast<size_t>(putExponent(out, x, letter) - body);
}

// %g from its p significant digits as an integer n, 10^(p-1) <= n < 10^p,
// and the exponent x of the e style: the f style when p > x >= -4, else
// the e style; the trailing zeros of the fraction left out by the count of
// the digits kept, and the point with them when nothing follows it.
[[gnu::always_inline]] inline size_t generalDigitsText(uint64_t n, int p, int x, char letter,
                                                       char* body) {
    const DigitStream s = digitStream(n, p);
    // A last digit that is not 0, the common case, is told from n itself,
    // well before the stream's words are made: the length of the text, and
    // with it where the next one starts, then waits on no digit.
    const size_t kept = n % 10 != 0 ? static_cast<size_t>(p) : keptDigits(s);
    if (p > x && x >= -4) {
        if (x >= 0) {
            // x < p: the whole part is at most the p digits, its own zeros
            // among them in the stream.
            const size_t whole = static_cast<size_t>(x) + 1;
            if (kept <= whole) {
                putDigitStream(body, s);
                return whole;
            }
            if (whole < 8) {
                return static_cast<size_t>(putDigitsWithPoint(body, s, kept, whole) - body);
            }
            // A point further in: the kept digits as an integer.
            const uint64_t digits = n / DECIMAL_POWERS[static_cast<size_t>(p) - kept];
            return static_cast<size_t>(putDecimalPoint(body, digits, kept, whole) - body);
        }
        // 0.000ddd: up to three zeros after the point, then the digits.
        const size_t zeros = static_cast<size_t>(-x - 1);
        putWordBytes(body, DIGIT_WORD_ZEROS ^ ('0' ^ '.') << 8);  // "0.000000"
        putDigitStream(body + 2 + zeros, s);
        return 2 + zeros + kept;
    }
    char* out = body + 1;
    if (kept > 1) {
        out = putDigitsWithPoint(body, s, kept, 1);
    } else {
        putDigitStream(body, s);
    }
    return static_cast<size_t>(putExponent(out, x, letter) - body);
}

#endif
