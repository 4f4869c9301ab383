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
#include "block/padded_text.h"
#include "block/recorder.h"
#include "block/row_walk.h"
#include "block/text_room.h"

namespace {

// The element of type T at `element`.
template <typename T>
T loadElement(const unsigned char* element) {
    T value;
    std::memcpy(&value, element, sizeof value);
    return value;
}

// The integer element of type T at `element`, widened. int8_t has its own
// body, where its values are known as numbers by their type's name.
template <typename T>
int64_t loadInteger(const unsigned char* element) {
    return loadElement<T>(element);
}
template <>
int64_t loadInteger<int8_t>(const unsigned char* element) {
    int8_t value;
    std::memcpy(&value, element, sizeof value);
    return value;
}

// Element as the integer it holds: signed types sign-extended, unsigned
// types and boolean zero-extended.
int64_t integerValue(int32_t typeId, const unsigned char* element) {
    switch (typeId) {
    case OUTPUT_INT8: return loadInteger<int8_t>(element);
    case OUTPUT_UINT8: return loadElement<uint8_t>(element);
    case OUTPUT_INT16: return loadElement<int16_t>(element);
    case OUTPUT_UINT16: return loadElement<uint16_t>(element);
    case OUTPUT_INT32: return loadElement<int32_t>(element);
    case OUTPUT_UINT32: return loadElement<uint32_t>(element);
    case OUTPUT_BOOLEAN: return loadElement<uint8_t>(element);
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

// The magnitude of a signed value, also of the most negative.
uint64_t magnitudeOf(int64_t value) {
    const uint64_t u = static_cast<uint64_t>(value);  // modulo 2^64
    return value < 0 ? 0 - u : u;
}

// "00" to "ff" and "00" to "FF", two hexadecimal digits at a time.
const char HEX_PAIRS_LOWER[513] =
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
    "202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f"
    "404142434445464748494a4b4c4d4e4f505152535455565758595a5b5c5d5e5f"
    "606162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d7e7f"
    "808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f"
    "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebf"
    "c0c1c2c3c4c5c6c7c8c9cacbcccdcecfd0d1d2d3d4d5d6d7d8d9dadbdcdddedf"
    "e0e1e2e3e4e5e6e7e8e9eaebecedeeeff0f1f2f3f4f5f6f7f8f9fafbfcfdfeff";
const char HEX_PAIRS_UPPER[513] =
    "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
    "202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F"
    "404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F"
    "606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F"
    "808182838485868788898A8B8C8D8E8F909192939495969798999A9B9C9D9E9F"
    "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"
    "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDF"
    "E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF";

// Digits of `magnitude` in the base of `shift` bits a digit (1 for 0).
size_t powerDigits(uint64_t magnitude, unsigned shift) {
#if defined(__GNUC__)
    const auto bits = static_cast<unsigned>(64 - __builtin_clzll(magnitude | 1));
    return (bits + shift - 1) / shift;
#else
    return integerDigits(magnitude, 1u << shift);
#endif
}

// The text of a plain integer conversion: the digits, '-' before those of
// a negative value, in a field of the width. The digits are written in
// their place, so no freshly written byte is read back.
int plainIntegerText(const FormatPlan* plan, const unsigned char* element, char* out) {
    const ConversionRule* rule = plan->conversion.rule;
    const int bits = argumentBits(plan->argument);
    const int64_t x = integerValue(plan->typeId, element);
    const bool negative = rule->isSigned && wrapSigned(x, bits) < 0;
    const uint64_t magnitude =
        rule->isSigned ? magnitudeOf(wrapSigned(x, bits)) : wrapUnsigned(x, bits);
    const size_t width = static_cast<size_t>(plan->conversion.width);
    const size_t sign = negative ? 1 : 0;
    char* end = nullptr;
    if (rule->base == 10 && bits <= 32) {
        // The common case (%5d and the like): a magnitude of 32 bits, its
        // digits counted and written the quick way.
        const auto small = static_cast<uint32_t>(magnitude);
        end = putPadded(out, width, decimalDigits32(small) + sign, false, [=](char* p) {
            if (negative) *p++ = '-';
            return putDecimal32(p, small);
        });
    } else if (rule->base == 16) {
        // x X: four bits a digit, counted from the highest bit set and
        // written two at a time from the last back, in the rule's case.
        const char* const pairs = rule->upper ? HEX_PAIRS_UPPER : HEX_PAIRS_LOWER;
        const size_t length = powerDigits(magnitude, 4);
        end = putPadded(out, width, length, false, [=](char* p) {
            uint64_t rest = magnitude;
            char* q = p + length;
            for (; q - p >= 2; rest >>= 8) {
                q -= 2;
                std::memcpy(q, pairs + 2 * (rest & 0xff), 2);
            }
            if (q > p) *--q = pairs[2 * rest + 1];
            return p + length;
        });
    } else {
        // The digits are counted only when a width may pad them; every text
        // is one byte at least.
        const unsigned base = rule->base;
        const size_t length = width > 1 ? integerDigits(magnitude, base) + sign : 1;
        end = putPadded(out, width, length, false, [=](char* p) {
            if (negative) *p++ = '-';
            char* const digits = p;
            p = std::to_chars(p, p + INTEGER_TEXT_MAX, magnitude, static_cast<int>(base)).ptr;
            if (rule->upper) upperHexDigits(digits, static_cast<size_t>(p - digits));
            return p;
        });
    }
    return static_cast<int>(end - out);
}

// A value of the direct loop, an element whose value the 32-bit argument
// holds as it is: '-' and the magnitude of a negative one, or the digits,
// padded to `width` when Padded. Always inlined: called from every element
// type's loop, it would otherwise be one call per value.
template <bool Padded>
[[gnu::always_inline]] inline char* putDirectValue(char* out, int64_t value, size_t width) {
    const bool negative = value < 0;
    const uint32_t magnitude = static_cast<uint32_t>(magnitudeOf(value));
    if (!Padded) {
        if (negative) *out++ = '-';
        return putDecimal32(out, magnitude);
    }
    // The width is at most PLAIN_DECIMAL_WIDTH_MAX here.
    return putPadded<PLAIN_DECIMAL_WIDTH_MAX>(
        out, width, decimalDigits32(magnitude) + (negative ? 1 : 0), false, [=](char* p) {
            if (negative) *p++ = '-';
            return putDecimal32(p, magnitude);
        });
}

// The direct loop for elements of type T, between literals of at most
// SMALL_LITERAL bytes, a newline where a row ends.
template <typename T, bool Padded>
char* directRows(const FormatPlan* plan, const unsigned char* element, size_t count, RowWalk* walk,
                 char* out) {
    // The literals in locals: the text written through out could alias the
    // plan, which would have them read again for every value.
    char prefix[SMALL_LITERAL];
    char suffix[SMALL_LITERAL];
    std::memcpy(prefix, plan->prefix.fixed, SMALL_LITERAL);
    std::memcpy(suffix, plan->suffix.fixed, SMALL_LITERAL);
    const size_t prefixLength = plan->prefix.length;
    const size_t suffixLength = plan->suffix.length;
    const size_t width = static_cast<size_t>(plan->conversion.width);
    while (count > 0) {
        const size_t part = rowPart(walk, count);
        for (size_t k = 0; k < part; ++k) {
            std::memcpy(out, prefix, SMALL_LITERAL);
            out = putDirectValue<Padded>(out + prefixLength,
                                         loadInteger<T>(element + k * sizeof(T)), width);
            std::memcpy(out, suffix, SMALL_LITERAL);
            out += suffixLength;
        }
        element += part * sizeof(T);
        count -= part;
        if (rowPassed(walk, part)) *out++ = '\n';
    }
    return out;
}

// The direct loop of the plan's element type, when the 32-bit argument
// holds its every value unchanged: int8 to int32 and the unsigned types
// below 32 bits under d i, the unsigned types under u. Null for the others.
template <bool Padded>
char* directRowsOfType(const FormatPlan* plan, const unsigned char* element, size_t count,
                       RowWalk* walk, char* out) {
    const bool isSigned = plan->conversion.rule->isSigned;
    switch (plan->typeId) {
    case OUTPUT_INT8:
        return isSigned ? directRows<int8_t, Padded>(plan, element, count, walk, out) : nullptr;
    case OUTPUT_UINT8:
    case OUTPUT_BOOLEAN: return directRows<uint8_t, Padded>(plan, element, count, walk, out);
    case OUTPUT_INT16:
        return isSigned ? directRows<int16_t, Padded>(plan, element, count, walk, out) : nullptr;
    case OUTPUT_UINT16: return directRows<uint16_t, Padded>(plan, element, count, walk, out);
    case OUTPUT_INT32:
        return isSigned ? directRows<int32_t, Padded>(plan, element, count, walk, out) : nullptr;
    case OUTPUT_UINT32:
        return isSigned ? nullptr : directRows<uint32_t, Padded>(plan, element, count, walk, out);
    default: return nullptr;
    }
}

// Writes the elements the direct loop can write as plainDecimalRows does,
// the common case: literals of at most SMALL_LITERAL bytes, a 32-bit
// argument, and an element type whose every value that argument holds
// unchanged. Their digits are made in 32-bit arithmetic. Returns null, with
// nothing written, for the others.
char* plainDecimalDirect(const FormatPlan* plan, const unsigned char* element, size_t count,
                         RowWalk* walk, char* out) {
    if (argumentBits(plan->argument) != 32 || plan->prefix.length > SMALL_LITERAL ||
        plan->suffix.length > SMALL_LITERAL) {
        return nullptr;
    }
    // A width of at most 1 pads nothing: the loop without the digit count.
    if (plan->conversion.width <= 1) {
        return directRowsOfType<false>(plan, element, count, walk, out);
    }
    return directRowsOfType<true>(plan, element, count, walk, out);
}

// The values of the other plain decimal plans, elements of type T: each one
// in 64-bit arithmetic, brought to the argument's bits, between the
// literals; one at a time through the plain integer text when a width may
// pad it. No newline.
template <typename T>
char* plainDecimalValues(const FormatPlan* plan, const unsigned char* element, size_t count,
                         char* out) {
    const bool padded = plan->conversion.width > 1;
    const int bits = argumentBits(plan->argument);
    const bool isSigned = plan->conversion.rule->isSigned;
    for (size_t k = 0; k < count; ++k, element += sizeof(T)) {
        std::memcpy(out, plan->prefix.fixed, TEXT_FIXED_MOVE);
        out += plan->prefix.length;
        if (padded) {
            out += plainIntegerText(plan, element, out);
        } else {
            const int64_t x = loadInteger<T>(element);
            out = isSigned ? std::to_chars(out, out + INTEGER_TEXT_MAX, wrapSigned(x, bits)).ptr
                           : std::to_chars(out, out + INTEGER_TEXT_MAX, wrapUnsigned(x, bits)).ptr;
        }
        std::memcpy(out, plan->suffix.fixed, TEXT_FIXED_MOVE);
        out += plan->suffix.length;
    }
    return out;
}

// plainDecimalValues of the plan's element type.
char* plainDecimalValuesOfType(const FormatPlan* plan, const unsigned char* element, size_t count,
                               char* out) {
    switch (plan->typeId) {
    case OUTPUT_INT8: return plainDecimalValues<int8_t>(plan, element, count, out);
    case OUTPUT_UINT8:
    case OUTPUT_BOOLEAN: return plainDecimalValues<uint8_t>(plan, element, count, out);
    case OUTPUT_INT16: return plainDecimalValues<int16_t>(plan, element, count, out);
    case OUTPUT_UINT16: return plainDecimalValues<uint16_t>(plan, element, count, out);
    case OUTPUT_INT32: return plainDecimalValues<int32_t>(plan, element, count, out);
    case OUTPUT_UINT32: return plainDecimalValues<uint32_t>(plan, element, count, out);
    default: return out;
    }
}

}  // namespace

double floatingElement(int32_t typeId, const unsigned char* element) {
    switch (typeId) {
    case OUTPUT_DOUBLE: return loadElement<double>(element);
    case OUTPUT_SINGLE: return static_cast<double>(loadElement<float>(element));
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

// Aligned to 64 bytes: the plain decimal loop inlined here takes about a
// nanosecond a value, and where it fell against the 64-byte boundaries,
// which moved as code elsewhere in the module changed, changed its speed by
// a sixth.
[[gnu::aligned(64)]] char* plainDecimalRows(const FormatPlan* plan, const unsigned char* element,
                                            size_t count, size_t channels, size_t* column,
                                            char* out) {
    RowWalk walk = {channels, *column};
    char* end = plainDecimalDirect(plan, element, count, &walk, out);
    if (end == nullptr) {
        const size_t width = static_cast<size_t>(elementWidth(plan->typeId));
        end = out;
        while (count > 0) {
            const size_t part = rowPart(&walk, count);
            end = plainDecimalValuesOfType(plan, element, part, end);
            element += part * width;
            count -= part;
            if (rowPassed(&walk, part)) *end++ = '\n';
        }
    }
    *column = walk.column;
    return end;
}
