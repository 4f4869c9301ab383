// SPDX-License-Identifier: MIT
// Integer and floating text made with std::to_chars, laid out within the
// width as printf lays it out.
#include "block/argument_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "block/decimal_text.h"
#include "block/digits17.h"
#include "block/padded_text.h"
#include "block/scaled_digits.h"
#include "block/significant_text.h"
#include "block/text_room.h"

namespace {

// Writes the head (sign or 0x, at most two bytes), `zeros` zeros and the
// body that body(place) writes (`bodyLength` bytes) in the conversion's
// field. With `zeroFill` (the 0 flag where it applies) and right-aligned,
// zeros after the head fill the width in place of spaces. Returns the
// length written.
template <typename Body>
size_t layout(const NumberConversion* c, const char* head, size_t headLength, size_t zeros,
              size_t bodyLength, bool zeroFill, char* out, Body body) {
    const size_t width = static_cast<size_t>(c->width);
    const size_t total = headLength + zeros + bodyLength;
    if (zeroFill && !c->leftAlign && width > total) zeros += width - total;
    const char* const end = putPadded(
        out, width, headLength + zeros + bodyLength,
        c->leftAlign, [&](char* p) __attribute__((always_inline)) {
            if (headLength > 0) *p++ = head[0];
            if (headLength > 1) *p++ = head[1];
            if (zeros > 0) p = putFill(p, '0', zeros);
            return body(p);
        });
    return static_cast<size_t>(end - out);
}

// Lays out an integer: head, the zeros the precision asks for (and
// `extraZero` more), then the digits of `magnitude` in `base`, none for 0
// at precision 0, written in their place by to_chars, so that no freshly
// written byte is read back.
size_t integerLayout(const NumberConversion* c, const char* head, size_t headLength,
                     uint64_t magnitude, unsigned base, bool extraZero, char* out) {
    const size_t n = magnitude == 0 && c->precision == 0 ? 0 : integerDigits(magnitude, base);
    const size_t precision = c->precision > 0 ? static_cast<size_t>(c->precision) : 0;
    size_t zeros = precision > n ? precision - n : 0;
    // # with o: the first digit printed is a 0 (a lone 0 is one already).
    if (extraZero && zeros == 0 && !(n == 1 && magnitude == 0)) zeros = 1;
    const bool zeroFill = c->zeroPad && c->precision < 0;
    const bool upper = c->rule->upper;
    return layout(c, head, headLength, zeros, n, zeroFill, out, [&](char* p) {
        if (n == 0) return p;
        std::to_chars(p, p + INTEGER_TEXT_MAX, magnitude, static_cast<int>(base));
        if (upper) upperHexDigits(p, n);
        return p + n;
    });
}

// The first `count` significant digits of a finite non-negative value,
// rounded as printf rounds them, into digits (VALUE_TEXT_MAX bytes), and
// the exponent X of the e style. The quick scaling gives them for most
// values, digits17 nearly every value at 17 digits (%.17g, the default
// format of double and single, and %.16e); to_chars, exact for every value,
// gives the rest. False when they do not fit, which no usable conversion
// reaches.
bool significantDigits(double magnitude, int count, char* digits, int* exponent) {
    if (scaledDigits(magnitude, count, digits, exponent)) return true;
    if (count == DIGITS17_COUNT && digits17(magnitude, digits, exponent)) return true;
    char e[VALUE_TEXT_MAX];
    const std::to_chars_result r =
        std::to_chars(e, e + sizeof e, magnitude, std::chars_format::scientific, count - 1);
    if (r.ec != std::errc()) return false;
    // e holds d, then .d... when count > 1, then e+XX or e-XX (two digits
    // at least).
    const char* mark = r.ptr;
    while (*--mark != 'e') {
    }
    int x = 0;
    for (const char* d = mark + 2; d < r.ptr; ++d) x = x * 10 + (*d - '0');
    *exponent = mark[1] == '-' ? -x : x;
    digits[0] = e[0];
    if (count > 1) std::memcpy(digits + 1, e + 2, static_cast<size_t>(count) - 1);
    return true;
}

// %e of a finite non-negative value: one digit, the point and `precision`
// more digits when the precision is not 0, and the exponent. Writes into
// body (VALUE_TEXT_MAX bytes).
size_t exponentText(double magnitude, int32_t precision, char* body) {
    const int p = exponentDigitsCount(precision) - 1;
    uint64_t n = 0;
    int x = 0;
    if (magnitude > 0 && significantInteger(magnitude, p + 1, &n, &x)) {
        return exponentDigitsText(n, p + 1, x, 'e', body);
    }
    char digits[VALUE_TEXT_MAX];
    if (!significantDigits(magnitude, p + 1, digits, &x)) return VALUE_TEXT_FAILED;
    if (magnitude == 0) x = 0;
    char* out = body;
    *out++ = digits[0];
    if (p > 0) {
        *out++ = '.';
        out = putBytes(out, digits + 1, static_cast<size_t>(p));
    }
    return static_cast<size_t>(putExponent(out, x, 'e') - body);
}

// %f of a finite non-negative value: the whole part, then the point and
// `precision` decimals when the precision is not 0. The quick scaling
// gives the digits for most values, to_chars the rest. Writes into body
// (room bytes).
size_t fixedText(double magnitude, int32_t precision, char* body, size_t room) {
    const int p = precision < 0 ? 6 : precision;
    char digits[FIXED_DIGITS_ROOM];
    int length = 0;
    if (!scaledFixedDigits(magnitude, p, digits, &length)) {
        const std::to_chars_result r =
            std::to_chars(body, body + room, magnitude, std::chars_format::fixed, p);
        if (r.ec != std::errc()) return VALUE_TEXT_FAILED;
        return static_cast<size_t>(r.ptr - body);
    }
    char* out = body;
    const size_t n = static_cast<size_t>(length);
    const size_t decimals = static_cast<size_t>(p);
    if (n > decimals) {
        out = putBytes(out, digits, n - decimals);
    } else {
        *out++ = '0';
    }
    if (decimals > 0) {
        *out++ = '.';
        if (n < decimals) out = putFill(out, '0', decimals - n);
        const size_t shown = n < decimals ? n : decimals;
        out = putBytes(out, digits + (n - shown), shown);
    }
    return static_cast<size_t>(out - body);
}

// %g of a finite non-negative value, as C defines it from the e style: P
// significant digits (the precision, 6 when none is given, 1 for 0) and
// the exponent X of the e style give the f style with P - 1 - X decimals
// when P > X >= -4, else the e style; then the fraction loses its trailing
// zeros, and the point when nothing follows it. Both styles round the value
// to the same P significant digits, so the digits of the e style serve for
// either. Writes into body (VALUE_TEXT_MAX bytes).
size_t generalText(double magnitude, int32_t precision, char* body) {
    const int p = generalDigitsCount(precision);
    uint64_t n = 0;
    int x = 0;
    if (magnitude > 0 && significantInteger(magnitude, p, &n, &x)) {
        return generalDigitsText(n, p, x, 'e', body);
    }
    char digits[VALUE_TEXT_MAX];
    if (!significantDigits(magnitude, p, digits, &x)) return VALUE_TEXT_FAILED;
    // `kept` digits remain once the trailing zeros are gone.
    size_t kept = static_cast<size_t>(p);
    while (kept > 1 && digits[kept - 1] == '0') --kept;
    char* out = body;
    if (p > x && x >= -4) {
        if (x >= 0) {
            const size_t whole = static_cast<size_t>(x) + 1;
            if (kept < whole) kept = whole;
            out = putBytes(out, digits, whole);
            if (kept > whole) {
                *out++ = '.';
                out = putBytes(out, digits + whole, kept - whole);
            }
        } else {
            *out++ = '0';
            *out++ = '.';
            for (int z = -x - 1; z > 0; --z) *out++ = '0';
            out = putBytes(out, digits, kept);
        }
    } else {
        *out++ = digits[0];
        if (kept > 1) {
            *out++ = '.';
            out = putBytes(out, digits + 1, kept - 1);
        }
        out = putExponent(out, x, 'e');
    }
    return static_cast<size_t>(out - body);
}

}  // namespace

size_t plusSign(const NumberConversion* c, char* head) {
    if (c->plus) {
        head[0] = '+';
        return 1;
    }
    if (c->space) {
        head[0] = ' ';
        return 1;
    }
    return 0;
}

size_t signedText(const NumberConversion* c, int64_t value, char* out) {
    char head[1];
    size_t headLength = 0;
    uint64_t magnitude = static_cast<uint64_t>(value);  // modulo 2^64
    if (value < 0) {
        head[0] = '-';
        headLength = 1;
        magnitude = 0 - magnitude;  // |value|, also for the most negative
    } else {
        headLength = plusSign(c, head);
    }
    return integerLayout(c, head, headLength, magnitude, 10, false, out);
}

size_t unsignedText(const NumberConversion* c, uint64_t value, char* out) {
    const unsigned base = c->rule->base;
    const char* head = "";
    size_t headLength = 0;
    // # as the table says: a prefix before a nonzero value (0x, 0X), or a
    // leading 0 (o).
    if (c->alternate && value != 0) {
        head = c->rule->alternatePrefix;
        headLength = std::strlen(head);
    }
    return integerLayout(c, head, headLength, value, base, c->alternate && c->rule->alternateZero,
                         out);
}

void upperHexDigits(char* digits, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (digits[i] >= 'a' && digits[i] <= 'f')
            digits[i] = static_cast<char>(digits[i] - 'a' + 'A');
    }
}

size_t integerDigits(uint64_t magnitude, unsigned base) {
    size_t n = 1;
    if (base == 10) {
        for (; magnitude >= 10; magnitude /= 10) ++n;
    } else if ((base & (base - 1)) == 0) {
        // A power of two: each digit takes `shift` bits.
        unsigned shift = 1;
        while ((1u << shift) < base) ++shift;
        for (magnitude >>= shift; magnitude > 0; magnitude >>= shift) ++n;
    } else {
        for (; magnitude >= base; magnitude /= base) ++n;
    }
    return n;
}

size_t characterText(const NumberConversion* c, unsigned char value, char* out) {
    return layout(c, "", 0, 0, 1, false, out, [value](char* p) {
        *p = static_cast<char>(value);
        return p + 1;
    });
}

size_t floatingText(const NumberConversion* c, double value, char* out) {
    char head[1];
    size_t headLength = 0;
    if (std::signbit(value)) {
        head[0] = '-';
        headLength = 1;
    } else {
        headLength = plusSign(c, head);
    }
    const bool upper = c->rule->upper;
    if (!std::isfinite(value)) {
        // The word, padded with zeros to TEXT_FIXED_MOVE readable bytes.
        char word[TEXT_FIXED_MOVE] = {};
        const char* spelled = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        for (size_t i = 0; i < 3; ++i) word[i] = spelled[i];
        return layout(c, head, headLength, 0, 3, false, out,
                      [&word](char* p) { return putBytes(p, word, 3); });
    }

    // Without a width the text goes straight to out after the sign.
    const bool direct = c->width == 0;
    char buffer[VALUE_TEXT_MAX];
    char* body = direct ? out + headLength : buffer;
    size_t n = 0;
    switch (c->rule->text) {
    case TEXT_GENERAL: n = generalText(std::fabs(value), c->precision, body); break;
    case TEXT_EXPONENT: n = exponentText(std::fabs(value), c->precision, body); break;
    case TEXT_FIXED:
        n = fixedText(std::fabs(value), c->precision, body, VALUE_TEXT_MAX - headLength);
        break;
    default: return VALUE_TEXT_FAILED;
    }
    if (n == VALUE_TEXT_FAILED) return n;
    if (upper) {
        for (size_t i = 0; i < n; ++i) {
            if (body[i] == 'e') body[i] = 'E';
        }
    }
    if (direct) {
        if (headLength > 0) out[0] = head[0];
        return headLength + n;
    }
    return layout(c, head, headLength, 0, n, c->zeroPad, out,
                  [body, n](char* p) { return putBytes(p, body, n); });
}
