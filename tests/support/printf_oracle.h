// SPDX-License-Identifier: MIT
// What the C library's snprintf prints for a number format and one element
// of an output type, handed over in the argument kind the format check
// names: the oracle that the block's own value text is held against. It
// decodes the element itself, apart from the block's code. Header-only and
// standard C++ alone, so that the Windows probes include it too.
#ifndef VORNALEK_TESTS_PRINTF_ORACLE_H
#define VORNALEK_TESTS_PRINTF_ORACLE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "block/number_format.h"
#include "gateway/protocol.h"

namespace vornalek::test {

// The integer an element holds: signed types sign-extended, the others
// zero-extended; a boolean is its byte.
inline std::int64_t elementInteger(std::int32_t typeId, const unsigned char* element) {
    switch (typeId) {
    case OUTPUT_INT8: {
        std::int8_t v;
        std::memcpy(&v, element, sizeof v);
        return v;
    }
    case OUTPUT_INT16: {
        std::int16_t v;
        std::memcpy(&v, element, sizeof v);
        return v;
    }
    case OUTPUT_UINT16: {
        std::uint16_t v;
        std::memcpy(&v, element, sizeof v);
        return v;
    }
    case OUTPUT_INT32: {
        std::int32_t v;
        std::memcpy(&v, element, sizeof v);
        return v;
    }
    case OUTPUT_UINT32: {
        std::uint32_t v;
        std::memcpy(&v, element, sizeof v);
        return v;
    }
    default: return element[0];  // uint8 and boolean
    }
}

// The value of a double element, or of a single one widened to double.
inline double elementFloating(std::int32_t typeId, const unsigned char* element) {
    if (typeId == OUTPUT_SINGLE) {
        float v;
        std::memcpy(&v, element, sizeof v);
        return static_cast<double>(v);
    }
    double v;
    std::memcpy(&v, element, sizeof v);
    return v;
}

// snprintf of the whole format into out (room bytes) with the element as
// the argument kind `argument`, integers converted modulo 2^bits of the
// argument's type; a format of no conversion prints its literal text.
// Returns snprintf's count, or -1 for an argument kind it does not know.
inline int printfElement(char* out, std::size_t room, const char* format, std::int32_t argument,
                         std::int32_t typeId, const unsigned char* element) {
    const auto u = static_cast<unsigned long long>(elementInteger(typeId, element));
    switch (argument) {
    case FORMAT_ARG_NONE: return std::snprintf(out, room, format, 0);
    case FORMAT_ARG_DOUBLE:
        return std::snprintf(out, room, format, elementFloating(typeId, element));
    case FORMAT_ARG_INT:
    case FORMAT_ARG_CHAR:
        return std::snprintf(out, room, format, static_cast<int>(static_cast<unsigned>(u)));
    case FORMAT_ARG_UINT: return std::snprintf(out, room, format, static_cast<unsigned>(u));
    case FORMAT_ARG_SCHAR:
        return std::snprintf(out, room, format,
                             static_cast<signed char>(static_cast<unsigned char>(u)));
    case FORMAT_ARG_UCHAR: return std::snprintf(out, room, format, static_cast<unsigned char>(u));
    case FORMAT_ARG_SHORT:
        return std::snprintf(out, room, format, static_cast<short>(static_cast<unsigned short>(u)));
    case FORMAT_ARG_USHORT: return std::snprintf(out, room, format, static_cast<unsigned short>(u));
    case FORMAT_ARG_LONG:
        return std::snprintf(out, room, format, static_cast<long>(static_cast<unsigned long>(u)));
    case FORMAT_ARG_ULONG: return std::snprintf(out, room, format, static_cast<unsigned long>(u));
    case FORMAT_ARG_LLONG: return std::snprintf(out, room, format, static_cast<long long>(u));
    case FORMAT_ARG_ULLONG: return std::snprintf(out, room, format, u);
    default: return -1;
    }
}

}  // namespace vornalek::test

#endif
