// SPDX-License-Identifier: MIT
// Parsing NUMBER_FORMAT against the output type, and the default formats.
#include "block/number_format.h"

#include <cstring>

#include "block/recorder.h"

namespace {

bool isFloatingType(int32_t typeId) { return typeId == OUTPUT_DOUBLE || typeId == OUTPUT_SINGLE; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The flags that C's printf reads before the width.
const char* const FLAGS = "-+ #0";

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

// Reads an optional length modifier at *p, advancing past it.
int32_t readLength(const char** p) {
    const char first = **p;
    if (first != 'h' && first != 'l') return LENGTH_NONE;
    ++*p;
    if (**p != first) return first == 'h' ? LENGTH_H : LENGTH_L;
    ++*p;
    return first == 'h' ? LENGTH_HH : LENGTH_LL;
}

// The argument kind of a conversion accepted with a length modifier.
int32_t argumentKind(const ConversionRule* rule, int32_t length) {
    if (rule->floating) return FORMAT_ARG_DOUBLE;
    if (rule->text == TEXT_CHARACTER) return FORMAT_ARG_CHAR;
    const bool isSigned = rule->isSigned;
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
// or -1 when its row in the table of conversions refuses it for data of the
// given kind.
int32_t parseConversion(const char** p, bool floating, NumberConversion* parsed) {
    parsed->leftAlign = false;
    parsed->plus = false;
    parsed->space = false;
    parsed->alternate = false;
    parsed->zeroPad = false;
    while (**p != '\0' && std::strchr(FLAGS, **p) != nullptr) {
        if (**p == '-') parsed->leftAlign = true;
        if (**p == '+') parsed->plus = true;
        if (**p == ' ') parsed->space = true;
        if (**p == '#') parsed->alternate = true;
        if (**p == '0') parsed->zeroPad = true;
        ++*p;
    }
    if (!readField(p, &parsed->width)) return -1;
    parsed->precision = -1;
    const bool precision = **p == '.';
    if (precision) {
        ++*p;
        if (!readField(p, &parsed->precision)) return -1;
    }
    const int32_t length = readLength(p);

    const ConversionRule* rule = conversionRule(**p);
    if (rule == nullptr) return -1;
    ++*p;
    parsed->rule = rule;
    if (rule->floating != floating) return -1;
    if (!numberConversionFlagsWithin(parsed, rule->flags)) return -1;
    if (precision && !rule->precision) return -1;
    if ((rule->lengths & LENGTH_BIT(length)) == 0) return -1;
    return argumentKind(rule, length);
}

}  // namespace

bool numberConversionFlagsWithin(const NumberConversion* c, const char* flags) {
    const bool given[] = {c->leftAlign, c->plus, c->space, c->alternate, c->zeroPad};
    for (size_t k = 0; k < sizeof given / sizeof given[0]; ++k) {
        if (given[k] && std::strchr(flags, FLAGS[k]) == nullptr) return false;
    }
    return true;
}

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
