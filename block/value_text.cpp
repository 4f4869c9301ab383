// SPDX-License-Identifier: MIT
// The text of one buffer element under a format plan: the element read as
// the argument in the exact type that the checked conversion takes, then
// made into text by the routine the plan chose: the plain integer text and
// runs of plain decimals here, the routines of argument_text.h, or snprintf.
#include "block/value_text.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "block/argument_text.h"
#include "block/decimal_text.h"
#include "block/recorder.h"
#include "block/text_room.h"

namespace {

// Element as the integer it holds: signed types sign-extended, unsigned
// types and boolean zero-extended.
int64_t integerValue(int32_t typeId, const unsigned char* element) {
    switch (typeId) {
    case OUTPUT_INT8: {
        int8_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    case OUTPUT_UINT8: return element[0];
    case OUTPUT_INT16: {
        int16_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    case OUTPUT_UINT16: {
        uint16_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    case OUTPUT_INT32: {
        int32_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    case OUTPUT_UINT32: {
        uint32_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    case OUTPUT_BOOLEAN: return element[0];
    default: return 0;
    }
}

// x modulo 2^bits, as an unsigned value of that many bits (bits 8 to 64).
uint64_t wrapUnsigned(int64_t x, int bits) {
    const uint64_t u = static_cast<uint64_t>(x);  // modulo 2^64
    return bits >= 64 ? u : u & ((uint64_t{1} << bits) - 1);
}

// x modulo 2^bits, as a signed value of that many bits (two's complement
// range), computed without an out-of-range conversion.
int64_t wrapSigned(int64_t x, int bits) {
    if (bits >= 64) return x;
    const uint64_t u = wrapUnsigned(x, bits);
    const uint64_t half = uint64_t{1} << (bits - 1);
    if (u < half) return static_cast<int64_t>(u);
    return static_cast<int64_t>(u - half) - static_cast<int64_t>(half);
}

// Bits of the argument types.
const int SCHAR_BITS = static_cast<int>(sizeof(signed char) * CHAR_BIT);
const int SHORT_BITS = static_cast<int>(sizeof(short) * CHAR_BIT);
const int INT_BITS = static_cast<int>(sizeof(int) * CHAR_BIT);
const int LONG_BITS = static_cast<int>(sizeof(long) * CHAR_BIT);
const int LLONG_BITS = static_cast<int>(sizeof(long long) * CHAR_BIT);

// The element as the argument kind the conversion takes, through snprintf
// into out (room VALUE_TEXT_MAX). Returns the length or -1 when snprintf
// fails or its text would not fit.
int snprintfText(const FormatPlan* plan, const unsigned char* element, char* out) {
    const char* directive = plan->directive;
    const size_t room = VALUE_TEXT_MAX;
    int n = -1;
    if (plan->argument == FORMAT_ARG_DOUBLE) {
        n = std::snprintf(out, room, directive, floatingElement(plan->typeId, element));
        return n >= 0 && static_cast<size_t>(n) < room ? n : -1;
    }
    const int64_t x = integerValue(plan->typeId, element);
    switch (plan->argument) {
    case FORMAT_ARG_INT:
    case FORMAT_ARG_CHAR:
        n = std::snprintf(out, room, directive, static_cast<int>(wrapSigned(x, INT_BITS)));
        break;
    case FORMAT_ARG_UINT:
        n = std::snprintf(out, room, directive,
                          static_cast<unsigned int>(wrapUnsigned(x, INT_BITS)));
        break;
    case FORMAT_ARG_SCHAR:
        n = std::snprintf(out, room, directive,
                          static_cast<signed char>(wrapSigned(x, SCHAR_BITS)));
        break;
    case FORMAT_ARG_UCHAR:
        n = std::snprintf(out, room, directive,
                          static_cast<unsigned char>(wrapUnsigned(x, SCHAR_BITS)));
        break;
    case FORMAT_ARG_SHORT:
        n = std::snprintf(out, room, directive, static_cast<short>(wrapSigned(x, SHORT_BITS)));
        break;
    case FORMAT_ARG_USHORT:
        n = std::snprintf(out, room, directive,
                          static_cast<unsigned short>(wrapUnsigned(x, SHORT_BITS)));
        break;
    case FORMAT_ARG_LONG:
        n = std::snprintf(out, room, directive, static_cast<long>(wrapSigned(x, LONG_BITS)));
        break;
    case FORMAT_ARG_ULONG:
        n = std::snprintf(out, room, directive,
                          static_cast<unsigned long>(wrapUnsigned(x, LONG_BITS)));
        break;
    case FORMAT_ARG_LLONG:
        n = std::snprintf(out, room, directive, static_cast<long long>(wrapSigned(x, LLONG_BITS)));
        break;
    case FORMAT_ARG_ULLONG:
        n = std::snprintf(out, room, directive,
                          static_cast<unsigned long long>(wrapUnsigned(x, LLONG_BITS)));
        break;
    default: return -1;
    }
    return n >= 0 && static_cast<size_t>(n) < room ? n : -1;
}

// Bits of the argument an integer argument kind takes.
int argumentBits(int32_t argument) {
    switch (argument) {
    case FORMAT_ARG_SCHAR:
    case FORMAT_ARG_UCHAR: return SCHAR_BITS;
    case FORMAT_ARG_SHORT:
    case FORMAT_ARG_USHORT: return SHORT_BITS;
    case FORMAT_ARG_LONG:
    case FORMAT_ARG_ULONG: return LONG_BITS;
    case FORMAT_ARG_LLONG:
    case FORMAT_ARG_ULLONG: return LLONG_BITS;
    default: return INT_BITS;
    }
}

// The text of a plain integer conversion: the digits, with spaces before
// them up to the width. to_chars writes straight to their place, so no
// freshly written byte is read back.
int plainIntegerText(const FormatPlan* plan, const unsigned char* element, char* out) {
    const int64_t x = integerValue(plan->typeId, element);
    const int bits = argumentBits(plan->argument);
    const ConversionRule* rule = plan->conversion.rule;
    const bool isSigned = rule->isSigned;
    const unsigned base = rule->base;
    const int64_t signedValue = isSigned ? wrapSigned(x, bits) : 0;
    const uint64_t unsignedValue = isSigned ? 0 : wrapUnsigned(x, bits);
    size_t pad = 0;
    const size_t width = static_cast<size_t>(plan->conversion.width);
    if (base == 10 && bits <= 32) {
        // The common case (%5d and the like): a magnitude of 32 bits, its
        // digits counted and written the quick way.
        const bool negative = signedValue < 0;
        const uint64_t wide = negative ? 0 - static_cast<uint64_t>(signedValue)
                                       : static_cast<uint64_t>(isSigned ? signedValue : 0);
        const auto magnitude = static_cast<uint32_t>(isSigned ? wide : unsignedValue);
        const size_t n = decimalDigits32(magnitude) + (negative ? 1 : 0);
        if (width > n) {
            pad = width - n;
            std::memset(out, ' ', pad <= TEXT_FIXED_MOVE ? TEXT_FIXED_MOVE : pad);
        }
        char* p = out + pad;
        if (negative) *p++ = '-';
        return static_cast<int>(putDecimal32(p, magnitude) - out);
    }
    if (width > 1) {
        size_t n = 0;
        if (isSigned) {
            const uint64_t magnitude = signedValue < 0 ? 0 - static_cast<uint64_t>(signedValue)
                                                       : static_cast<uint64_t>(signedValue);
            n = integerDigits(magnitude, 10) + (signedValue < 0 ? 1 : 0);
        } else {
            n = integerDigits(unsignedValue, base);
        }
        if (width > n) pad = width - n;
        if (pad <= TEXT_FIXED_MOVE) {
            std::memset(out, ' ', TEXT_FIXED_MOVE);
        } else {
            std::memset(out, ' ', pad);
        }
    }
    char* const start = out + pad;
    char* end = nullptr;
    if (isSigned) {
        end = std::to_chars(start, start + INTEGER_TEXT_MAX, signedValue).ptr;
    } else {
        end = std::to_chars(start, start + INTEGER_TEXT_MAX, unsignedValue, static_cast<int>(base))
                  .ptr;
        if (rule->upper) upperHexDigits(start, static_cast<size_t>(end - start));
    }
    return static_cast<int>(end - out);
}

// The loop of plainDecimalRun for elements of type TYPE: each element read
// as the integer it holds, brought to the argument's bits, and written
// between the literals.
#define PLAIN_DECIMAL_LOOP(TYPE)                                                                \
    for (size_t k = 0; k < count; ++k) {                                                        \
        TYPE raw;                                                                               \
        std::memcpy(&raw, element + k * sizeof raw, sizeof raw);                                \
        const int64_t x = static_cast<int64_t>(raw);                                            \
        std::memcpy(out, plan->prefix.fixed, TEXT_FIXED_MOVE);                                  \
        out += plan->prefix.length;                                                             \
        out = isSigned ? std::to_chars(out, out + INTEGER_TEXT_MAX, wrapSigned(x, bits)).ptr    \
                       : std::to_chars(out, out + INTEGER_TEXT_MAX, wrapUnsigned(x, bits)).ptr; \
        std::memcpy(out, plan->suffix.fixed, TEXT_FIXED_MOVE);                                  \
        out += plan->suffix.length;                                                             \
    }

// The loop of plainDecimalRows for elements of type TYPE whose value the
// 32-bit argument holds as it is (PUT: putSignedDecimal32 or putDecimal32),
// between literals of at most SMALL_LITERAL bytes, a newline where a row of
// `channels` ends.
#define PLAIN_DECIMAL_DIRECT(TYPE, PUT)                                  \
    while (count > 0) {                                                  \
        const size_t part = count < channels - c ? count : channels - c; \
        for (size_t k = 0; k < part; ++k) {                              \
            TYPE raw;                                                    \
            std::memcpy(&raw, element + k * sizeof raw, sizeof raw);     \
            std::memcpy(out, prefix, SMALL_LITERAL);                     \
            out = PUT(out + prefixLength, raw, width);                   \
            std::memcpy(out, suffix, SMALL_LITERAL);                     \
            out += suffixLength;                                         \
        }                                                                \
        element += part * sizeof(TYPE);                                  \
        count -= part;                                                   \
        c += part;                                                       \
        if (c == channels) {                                             \
            *out++ = '\n';                                               \
            c = 0;                                                       \
        }                                                                \
    }                                                                    \
    *column = c;

// The direct loop over the element types it takes, with the writers of a
// signed and of an unsigned value; null for the others.
#define PLAIN_DECIMAL_DIRECT_TYPES(PUT_SIGNED, PUT_UNSIGNED)                         \
    if (plan->conversion.rule->isSigned) {                                           \
        switch (plan->typeId) {                                                      \
        case OUTPUT_INT8: PLAIN_DECIMAL_DIRECT(int8_t, PUT_SIGNED) return out;       \
        case OUTPUT_UINT8: PLAIN_DECIMAL_DIRECT(uint8_t, PUT_UNSIGNED) return out;   \
        case OUTPUT_INT16: PLAIN_DECIMAL_DIRECT(int16_t, PUT_SIGNED) return out;     \
        case OUTPUT_UINT16: PLAIN_DECIMAL_DIRECT(uint16_t, PUT_UNSIGNED) return out; \
        case OUTPUT_INT32: PLAIN_DECIMAL_DIRECT(int32_t, PUT_SIGNED) return out;     \
        case OUTPUT_BOOLEAN: PLAIN_DECIMAL_DIRECT(uint8_t, PUT_UNSIGNED) return out; \
        default: return nullptr;                                                     \
        }                                                                            \
    }                                                                                \
    switch (plan->typeId) {                                                          \
    case OUTPUT_UINT8: PLAIN_DECIMAL_DIRECT(uint8_t, PUT_UNSIGNED) return out;       \
    case OUTPUT_UINT16: PLAIN_DECIMAL_DIRECT(uint16_t, PUT_UNSIGNED) return out;     \
    case OUTPUT_UINT32: PLAIN_DECIMAL_DIRECT(uint32_t, PUT_UNSIGNED) return out;     \
    case OUTPUT_BOOLEAN: PLAIN_DECIMAL_DIRECT(uint8_t, PUT_UNSIGNED) return out;     \
    default: return nullptr;                                                         \
    }

// The direct loop's writers of one value: as it is, or padded to the width.
inline char* putSigned(char* out, int32_t v, size_t) { return putSignedDecimal32(out, v); }
inline char* putUnsigned(char* out, uint32_t v, size_t) { return putDecimal32(out, v); }
inline char* putSignedPadded(char* out, int32_t v, size_t width) {
    const bool negative = v < 0;
    const uint32_t magnitude = negative ? 0 - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    return putPaddedDecimal32(out, magnitude, negative, width, PLAIN_DECIMAL_WIDTH_MAX);
}
inline char* putUnsignedPadded(char* out, uint32_t v, size_t width) {
    return putPaddedDecimal32(out, v, false, width, PLAIN_DECIMAL_WIDTH_MAX);
}

// Writes the elements the direct loop can write as plainDecimalRows does,
// the common case: literals of at most SMALL_LITERAL bytes, a 32-bit
// argument, and an element type whose every value that argument holds
// unchanged (int8 to int32 and the unsigned types below 32 bits under d i,
// the unsigned types under u). Returns null, with nothing written, for the
// others.
char* plainDecimalDirect(const FormatPlan* plan, const unsigned char* element, size_t count,
                         size_t channels, size_t* column, char* out) {
    if (argumentBits(plan->argument) != 32 || plan->prefix.length > SMALL_LITERAL ||
        plan->suffix.length > SMALL_LITERAL) {
        return nullptr;
    }
    // The literals in locals: the text written through out could alias the
    // plan, which would have them read again for every value.
    char prefix[SMALL_LITERAL];
    char suffix[SMALL_LITERAL];
    std::memcpy(prefix, plan->prefix.fixed, SMALL_LITERAL);
    std::memcpy(suffix, plan->suffix.fixed, SMALL_LITERAL);
    const size_t prefixLength = plan->prefix.length;
    const size_t suffixLength = plan->suffix.length;
    size_t c = *column;
    // A width of at most 1 pads nothing: the loop without the digit count.
    const size_t width =
        plan->conversion.width > 1 ? static_cast<size_t>(plan->conversion.width) : 0;
    if (width == 0) {
        PLAIN_DECIMAL_DIRECT_TYPES(putSigned, putUnsigned)
    }
    PLAIN_DECIMAL_DIRECT_TYPES(putSignedPadded, putUnsignedPadded)
}

#undef PLAIN_DECIMAL_DIRECT_TYPES
#undef PLAIN_DECIMAL_DIRECT

// The loop of plainDecimalRun for every plain decimal plan: each element in
// 64-bit arithmetic, no newline.
char* plainDecimalLoop(const FormatPlan* plan, const unsigned char* element, size_t count,
                       char* out) {
    if (plan->conversion.width > 1) {
        // A width: each value padded by the plain integer text.
        const size_t width = static_cast<size_t>(elementWidth(plan->typeId));
        for (size_t k = 0; k < count; ++k, element += width) {
            std::memcpy(out, plan->prefix.fixed, TEXT_FIXED_MOVE);
            out += plan->prefix.length;
            out += plainIntegerText(plan, element, out);
            std::memcpy(out, plan->suffix.fixed, TEXT_FIXED_MOVE);
            out += plan->suffix.length;
        }
        return out;
    }
    const int bits = argumentBits(plan->argument);
    const bool isSigned = plan->conversion.rule->isSigned;
    switch (plan->typeId) {
    case OUTPUT_INT8: PLAIN_DECIMAL_LOOP(int8_t) break;
    case OUTPUT_UINT8: PLAIN_DECIMAL_LOOP(uint8_t) break;
    case OUTPUT_INT16: PLAIN_DECIMAL_LOOP(int16_t) break;
    case OUTPUT_UINT16: PLAIN_DECIMAL_LOOP(uint16_t) break;
    case OUTPUT_INT32: PLAIN_DECIMAL_LOOP(int32_t) break;
    case OUTPUT_UINT32: PLAIN_DECIMAL_LOOP(uint32_t) break;
    case OUTPUT_BOOLEAN: PLAIN_DECIMAL_LOOP(uint8_t) break;
    default: break;
    }
    return out;
}

#undef PLAIN_DECIMAL_LOOP

}  // namespace

double floatingElement(int32_t typeId, const unsigned char* element) {
    switch (typeId) {
    case OUTPUT_DOUBLE: {
        double value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    case OUTPUT_SINGLE: {
        float value;
        std::memcpy(&value, element, sizeof value);
        return static_cast<double>(value);
    }
    default: return 0.0;
    }
}

int valueText(const FormatPlan* plan, const unsigned char* element, char* out) {
    const NumberConversion* c = &plan->conversion;
    const int32_t argument = plan->argument;
    size_t n = 0;
    switch (plan->text) {
    case TEXT_PLAIN_INTEGER: return plainIntegerText(plan, element, out);
    case TEXT_SIGNED:
        n = signedText(c, wrapSigned(integerValue(plan->typeId, element), argumentBits(argument)),
                       out);
        break;
    case TEXT_UNSIGNED:
        n = unsignedText(
            c, wrapUnsigned(integerValue(plan->typeId, element), argumentBits(argument)), out);
        break;
    case TEXT_CHARACTER:
        // The int argument converted to unsigned char: the value modulo 256.
        n = characterText(
            c,
            static_cast<unsigned char>(wrapUnsigned(integerValue(plan->typeId, element), CHAR_BIT)),
            out);
        break;
    case TEXT_EXPONENT:
    case TEXT_FIXED:
    case TEXT_GENERAL:
        n = floatingText(c, floatingElement(plan->typeId, element), out);
        // No usable conversion fails here; the C library stands behind it.
        if (n == VALUE_TEXT_FAILED) return snprintfText(plan, element, out);
        break;
    case TEXT_C_LIBRARY: return snprintfText(plan, element, out);
    default: return -1;
    }
    return static_cast<int>(n);
}

char* plainDecimalRun(const FormatPlan* plan, const unsigned char* element, size_t count,
                      char* out) {
    // A row that does not end within the run: no newline.
    size_t column = 0;
    return plainDecimalRows(plan, element, count, SIZE_MAX, &column, out);
}

char* plainDecimalRows(const FormatPlan* plan, const unsigned char* element, size_t count,
                       size_t channels, size_t* column, char* out) {
    char* const direct = plainDecimalDirect(plan, element, count, channels, column, out);
    if (direct != nullptr) return direct;
    const size_t width = static_cast<size_t>(elementWidth(plan->typeId));
    while (count > 0) {
        // The elements up to the end of the row, or all that are left.
        const size_t part = count < channels - *column ? count : channels - *column;
        out = plainDecimalLoop(plan, element, part, out);
        element += part * width;
        count -= part;
        *column += part;
        if (*column == channels) {
            *out++ = '\n';
            *column = 0;
        }
    }
    return out;
}
