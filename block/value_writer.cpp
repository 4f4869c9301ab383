// One formatted write per buffer element, with the argument in the exact
// type that the checked conversion takes.
#include "block/value_writer.h"

#include <climits>
#include <cstring>

#include "block/io_seam.h"
#include "block/number_format.h"
#include "block/recorder.h"

namespace {

// Element as a double: double as stored, single widened exactly.
double floatingValue(int32_t typeId, const unsigned char* element) {
    switch (typeId) {
    case OUTPUT_DOUBLE: {
        double value;
        // The element is a plain byte pointer into the buffer, so it is copied out with memcpy:
        // reading it through a double pointer would break C++'s aliasing rules and could fault on
        // a misaligned address.
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    case OUTPUT_SINGLE: {
        float value;
        std::memcpy(&value, element, sizeof value);
        return static_cast<double>(value);
    }
    default:
        return 0.0;
    }
}

// Element as the integer it holds: signed types sign-extended, unsigned
// types and boolean zero-extended.
int64_t integerValue(int32_t typeId, const unsigned char* element) {
    // int64_t holds the full range of every type listed here, uint32 included, so nothing is lost
    // before the value is wrapped to the argument's width. Double and single fall to the default
    // and give 0; print takes them through floatingValue instead.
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
    // The test for 64 comes first because shifting a 64-bit value by 64 is undefined. For narrower
    // widths the mask keeps the low bits: -2 at 16 bits becomes 2^64 - 2, and masking with 65535
    // leaves 65534.
    return bits >= 64 ? u : u & ((uint64_t{1} << bits) - 1);
}

// x modulo 2^bits, as a signed value of that many bits (two's complement
// range), computed without an out-of-range conversion.
int64_t wrapSigned(int64_t x, int bits) {
    if (bits >= 64) return x;
    const uint64_t u = wrapUnsigned(x, bits);
    const uint64_t half = uint64_t{1} << (bits - 1);
    if (u < half) return static_cast<int64_t>(u);
    // The upper half of the range stands for the negative values. Both operands are below 2^63 and
    // so convert exactly: 200 at 8 bits has half 128, giving 72 - 128 = -56.
    return static_cast<int64_t>(u - half) - static_cast<int64_t>(half);
}

// Bits of the argument types.
const int SCHAR_BITS = static_cast<int>(sizeof(signed char) * CHAR_BIT);
const int SHORT_BITS = static_cast<int>(sizeof(short) * CHAR_BIT);
const int INT_BITS = static_cast<int>(sizeof(int) * CHAR_BIT);
const int LONG_BITS = static_cast<int>(sizeof(long) * CHAR_BIT);
const int LLONG_BITS = static_cast<int>(sizeof(long long) * CHAR_BIT);

int print(FILE* file, const char* format, int32_t argument, int32_t typeId,
          const unsigned char* element) {
    // fputs does not interpret percent signs, so the text goes out as it stands. Its success value
    // is any non-negative number, folded to 0 here.
    if (argument == FORMAT_ARG_NONE) return seamFputs(format, file) == EOF ? -1 : 0;
    if (argument == FORMAT_ARG_DOUBLE) {
        return seamFprintf(file, format, floatingValue(typeId, element));
    }
    const int64_t x = integerValue(typeId, element);
    // A variadic call does not convert an argument to what the format expects, so each case must
    // pass exactly the type its conversion reads. Wrapping first puts the value in that type's
    // range, so the cast no longer changes it.
    switch (argument) {
    case FORMAT_ARG_INT:
        return seamFprintf(file, format, static_cast<int>(wrapSigned(x, INT_BITS)));
    case FORMAT_ARG_UINT:
        return seamFprintf(file, format,
                            static_cast<unsigned int>(wrapUnsigned(x, INT_BITS)));
    case FORMAT_ARG_SCHAR:
        return seamFprintf(file, format,
                            static_cast<signed char>(wrapSigned(x, SCHAR_BITS)));
    case FORMAT_ARG_UCHAR:
        // The char and short kinds are promoted to int on the way into the call, so the narrowing
        // has to happen here: int8 -5 arrives as 251.
        return seamFprintf(file, format,
                            static_cast<unsigned char>(wrapUnsigned(x, SCHAR_BITS)));
    case FORMAT_ARG_SHORT:
        return seamFprintf(file, format, static_cast<short>(wrapSigned(x, SHORT_BITS)));
    case FORMAT_ARG_USHORT:
        return seamFprintf(
            file, format,
            static_cast<unsigned short>(wrapUnsigned(x, SHORT_BITS)));
    case FORMAT_ARG_LONG:
        return seamFprintf(file, format, static_cast<long>(wrapSigned(x, LONG_BITS)));
    case FORMAT_ARG_ULONG:
        return seamFprintf(file, format,
                            static_cast<unsigned long>(wrapUnsigned(x, LONG_BITS)));
    case FORMAT_ARG_LLONG:
        return seamFprintf(file, format,
                            static_cast<long long>(wrapSigned(x, LLONG_BITS)));
    case FORMAT_ARG_ULLONG:
        return seamFprintf(
            file, format,
            static_cast<unsigned long long>(wrapUnsigned(x, LLONG_BITS)));
    case FORMAT_ARG_CHAR:
        // Wrapped at the width of int, not of a character, and passed as an int.
        return seamFprintf(file, format, static_cast<int>(wrapSigned(x, INT_BITS)));
    default:
        // An unknown argument kind writes nothing and counts as a failed write.
        return -1;
    }
}

}  // namespace

bool writeValue(FILE* file, const char* format, int32_t argument, int32_t typeId,
                const unsigned char* element) {
    // A count of 0 is a success, since a conversion can produce no characters; only a negative
    // result is an error.
    return print(file, format, argument, typeId, element) >= 0;
}
