// SPDX-License-Identifier: MIT
// Turning a checked NUMBER_FORMAT into its plan: literal text collapsed in
// place, the conversion described, and the choice of who makes the text.
#include "block/format_plan.h"

#include <cfenv>
#include <clocale>
#include <cstring>

namespace {

// Collapses every %% of text[0, length) into % in place; returns the new
// length.
size_t collapseLiteral(char* text, size_t length) {
    size_t out = 0;
    for (size_t in = 0; in < length; ++in) {
        text[out++] = text[in];
        if (text[in] == '%' && in + 1 < length && text[in + 1] == '%') ++in;
    }
    return out;
}

// True when the C library prints floating values as the block's own text
// does: '.' as the decimal point, rounding to nearest.
bool plainFloatingText() {
    const std::lconv* conventions = std::localeconv();
    const bool point = conventions != nullptr && conventions->decimal_point != nullptr &&
                       std::strcmp(conventions->decimal_point, ".") == 0;
    return point && std::fegetround() == FE_TONEAREST;
}

bool isFloatingLetter(char letter) { return std::strchr("aAeEfFgG", letter) != nullptr; }

// Length modifier of an integer argument kind.
const char* lengthModifier(int32_t argument) {
    switch (argument) {
    case FORMAT_ARG_SCHAR:
    case FORMAT_ARG_UCHAR: return "hh";
    case FORMAT_ARG_SHORT:
    case FORMAT_ARG_USHORT: return "h";
    case FORMAT_ARG_LONG:
    case FORMAT_ARG_ULONG: return "l";
    case FORMAT_ARG_LLONG:
    case FORMAT_ARG_ULLONG: return "ll";
    default: return "";
    }
}

// Appends the decimal digits of 0 <= value <= NUMBER_FORMAT_MAX_FIELD.
char* appendField(char* out, int32_t value) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) *out++ = digits[--n];
    return out;
}

// The conversion written anew for snprintf, each flag once: the same
// conversion, in a text of bounded length.
void writeDirective(const NumberConversion* c, int32_t argument, char* directive) {
    char* out = directive;
    *out++ = '%';
    if (c->leftAlign) *out++ = '-';
    if (c->plus) *out++ = '+';
    if (c->space) *out++ = ' ';
    if (c->alternate) *out++ = '#';
    if (c->zeroPad) *out++ = '0';
    if (c->width > 0) out = appendField(out, c->width);
    if (c->precision >= 0) {
        *out++ = '.';
        out = appendField(out, c->precision);
    }
    for (const char* m = lengthModifier(argument); *m != '\0'; ++m) *out++ = *m;
    *out++ = c->letter;
    *out = '\0';
}

}  // namespace

namespace {

// The short copy of a literal: the text when it fits, zeros after it.
void shortCopy(const char* text, size_t length, char* copy) {
    std::memset(copy, 0, FORMAT_SHORT_LITERAL);
    if (length <= FORMAT_SHORT_LITERAL) std::memcpy(copy, text, length);
}

// Plan of a format, the short copies aside.
void makePlan(char* format, int32_t typeId, int32_t argument, FormatPlan* plan);

}  // namespace

void makeFormatPlan(char* format, int32_t typeId, int32_t argument, FormatPlan* plan) {
    makePlan(format, typeId, argument, plan);
    shortCopy(plan->prefix, plan->prefixLength, plan->shortPrefix);
    shortCopy(plan->suffix, plan->suffixLength, plan->shortSuffix);
}

namespace {

void makePlan(char* format, int32_t typeId, int32_t argument, FormatPlan* plan) {
    plan->argument = argument;
    plan->typeId = typeId;
    plan->ownText = false;
    plan->plainInteger = false;
    plan->directive[0] = '\0';
    const size_t length = std::strlen(format);
    if (argument == FORMAT_ARG_NONE) {
        plan->conversion = NumberConversion{};
        plan->prefix = format;
        plan->prefixLength = collapseLiteral(format, length);
        plan->suffix = format + length;
        plan->suffixLength = 0;
        return;
    }
    numberFormatConversion(format, typeId, &plan->conversion);
    const NumberConversion* c = &plan->conversion;
    plan->prefix = format;
    plan->prefixLength = collapseLiteral(format, c->begin);
    plan->suffix = format + c->end;
    plan->suffixLength = collapseLiteral(format + c->end, length - c->end);
    writeDirective(c, argument, plan->directive);
    if (!isFloatingLetter(c->letter)) {
        plan->ownText = true;
        plan->plainInteger = c->letter != 'c' && !c->leftAlign && !c->plus && !c->space &&
                             !c->alternate && !c->zeroPad && c->precision < 0;
    } else {
        const bool ownLetter = std::strchr("aA", c->letter) == nullptr;
        plan->ownText = ownLetter && !c->alternate && plainFloatingText();
    }
}

}  // namespace
