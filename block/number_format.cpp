// SPDX-License-Identifier: MIT
// Parsing NUMBER_FORMAT against the output type, and the default formats.
#include "block/number_format.h"

#include <cstring>

#include "block/recorder.h"

namespace {

// Length modifiers a conversion may carry.
enum { LENGTH_NONE, LENGTH_HH, LENGTH_H, LENGTH_L, LENGTH_LL };

bool isFloatingType(int32_t typeId) { return typeId == OUTPUT_DOUBLE || typeId == OUTPUT_SINGLE; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at *p into *value, advancing past it. False when the
// number exceeds NUMBER_FORMAT_MAX_FIELD (the digits are still all consumed).
bool readField(const char** p, int32_t* value) {
    *value = 0;
    bool fits = true;
    while (isDigit(**p)) {
        if (fits) {
            *value = *value * 10 + (**p - '0');
            if (*value > NUMBER_FORMAT_MAX_FIELD) fits = false;
        }
        ++*p;
    }
    return fits;
}

// The argument kind of one integer conversion with a length modifier.
int32_t integerArgument(char conversion, int32_t length) {
    const bool isSigned = conversion == 'd' || conversion == 'i';
    switch (length) {
    case LENGTH_HH: return isSigned ? FORMAT_ARG_SCHAR : FORMAT_ARG_UCHAR;
    case LENGTH_H: return isSigned ? FORMAT_ARG_SHORT : FORMAT_ARG_USHORT;
    case LENGTH_L: return isSigned ? FORMAT_ARG_LONG : FORMAT_ARG_ULONG;
    case LENGTH_LL: return isSigned ? FORMAT_ARG_LLONG : FORMAT_ARG_ULLONG;
    default: return isSigned ? FORMAT_ARG_INT : FORMAT_ARG_UINT;
    }
}

// Parses the conversion specification after a '%' at *p (not "%%"),
// advancing past it and describing it in *parsed. Returns its argument kind,
// or -1 when it is unusable for data of the given kind.
int32_t parseConversion(const char** p, bool floating, NumberConversion* parsed) {
    parsed->leftAlign = false;
    parsed->plus = false;
    parsed->space = false;
    parsed->alternate = false;
    parsed->zeroPad = false;
    while (**p != '\0' && std::strchr("-+ #0", **p) != nullptr) {
        if (**p == '-') parsed->leftAlign = true;
        if (**p == '+') parsed->plus = true;
        if (**p == ' ') parsed->space = true;
        if (**p == '#') parsed->alternate = true;
        if (**p == '0') parsed->zeroPad = true;
        ++*p;
    }
    const bool alternate = parsed->alternate;
    const bool zeroPad = parsed->zeroPad;
    if (!readField(p, &parsed->width)) return -1;
    bool precision = false;
    parsed->precision = -1;
    if (**p == '.') {
        precision = true;
        ++*p;
        if (!readField(p, &parsed->precision)) return -1;
    }

    int32_t length = LENGTH_NONE;
    if (**p == 'h') {
        ++*p;
        length = LENGTH_H;
        if (**p == 'h') {
            ++*p;
            length = LENGTH_HH;
        }
    } else if (**p == 'l') {
        ++*p;
        length = LENGTH_L;
        if (**p == 'l') {
            ++*p;
            length = LENGTH_LL;
        }
    }

    const char conversion = **p;
    if (conversion == '\0') return -1;
    ++*p;
    parsed->letter = conversion;
    switch (conversion) {
    case 'a':
    case 'A':
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
        if (!floating) return -1;
        if (length != LENGTH_NONE && length != LENGTH_L) return -1;
        return FORMAT_ARG_DOUBLE;
    case 'd':
    case 'i':
    case 'u':
        if (floating || alternate) return -1;
        return integerArgument(conversion, length);
    case 'o':
    case 'x':
    case 'X':
        if (floating) return -1;
        return integerArgument(conversion, length);
    case 'c':
        if (floating || length != LENGTH_NONE || alternate || zeroPad || precision) return -1;
        return FORMAT_ARG_CHAR;
    default: return -1;
    }
}

}  // namespace

int32_t numberFormatArgument(const char* format, int32_t typeId) {
    NumberConversion ignored;
    return numberFormatConversion(format, typeId, &ignored);
}

int32_t numberFormatConversion(const char* format, int32_t typeId, NumberConversion* conversion) {
    if (typeId < OUTPUT_DOUBLE || typeId > OUTPUT_BOOLEAN) return -1;
    const bool floating = isFloatingType(typeId);
    int32_t argument = FORMAT_ARG_NONE;
    NumberConversion parsed = {};
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            ++p;
            continue;
        }
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        if (argument != FORMAT_ARG_NONE) return -1;  // a second conversion
        parsed.begin = static_cast<size_t>(p - 1 - format);
        argument = parseConversion(&p, floating, &parsed);
        if (argument < 0) return -1;
        parsed.end = static_cast<size_t>(p - format);
    }
    if (argument != FORMAT_ARG_NONE) *conversion = parsed;
    return argument;
}

const char* defaultNumberFormat(int32_t typeId) {
    switch (typeId) {
    case OUTPUT_DOUBLE: return "%.17g ";
    case OUTPUT_SINGLE: return "%.17g ";
    case OUTPUT_UINT32: return "%u ";
    default: return "%d ";
    }
}

int32_t defaultNumberFormatArgument(int32_t typeId) {
    switch (typeId) {
    case OUTPUT_DOUBLE: return FORMAT_ARG_DOUBLE;
    case OUTPUT_SINGLE: return FORMAT_ARG_DOUBLE;
    case OUTPUT_UINT32: return FORMAT_ARG_UINT;
    default: return FORMAT_ARG_INT;
    }
}
