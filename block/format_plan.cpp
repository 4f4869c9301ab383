// SPDX-License-Identifier: MIT
// Turning NUMBER_FORMAT into its plan: the format parsed once, its literal
// text described, the conversion rewritten for snprintf, and the choice of
// the text routine and the row loop.
#include "block/format_plan.h"

#include <cfenv>
#include <clocale>
#include <cstring>

namespace {

// Describes text[0, length) of the format as a literal.
void makeLiteral(const char* text, size_t length, FormatLiteral* literal) {
    literal->text = text;
    literal->textLength = length;
    size_t written = 0;
    for (size_t in = 0; in < length; ++in, ++written) {
        if (text[in] == '%' && in + 1 < length && text[in + 1] == '%') ++in;
    }
    literal->length = written;
    std::memset(literal->fixed, 0, TEXT_FIXED_MOVE);
    if (written <= TEXT_FIXED_MOVE) writeLiteral(literal, literal->fixed);
}

// True when the C library prints floating values as the block's own text
// does: '.' as the decimal point, rounding to nearest.
bool plainFloatingText() {
    const std::lconv* conventions = std::localeconv();
    const bool point = conventions != nullptr && conventions->decimal_point != nullptr &&
                       std::strcmp(conventions->decimal_point, ".") == 0;
    return point && std::fegetround() == FE_TONEAREST;
}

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
// conversion, in a text of at most FORMAT_DIRECTIVE_MAX bytes.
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
    *out++ = c->rule->letter;
    *out = '\0';
}

// The routine that makes a value's text under a usable conversion.
int32_t textRoutine(const NumberConversion* c) {
    const ConversionRule* rule = c->rule;
    if (!numberConversionFlagsWithin(c, rule->ownFlags)) return TEXT_C_LIBRARY;
    if (rule->floating && rule->text != TEXT_C_LIBRARY && !plainFloatingText()) {
        return TEXT_C_LIBRARY;
    }
    const bool integer = rule->text == TEXT_SIGNED || rule->text == TEXT_UNSIGNED;
    if (integer && numberConversionFlagsWithin(c, "") && c->precision < 0) {
        return TEXT_PLAIN_INTEGER;
    }
    return rule->text;
}

// The row loop of a plan whose text routine is chosen.
int32_t rowLoop(const FormatPlan* plan) {
    if (plan->prefix.length > TEXT_FIXED_MOVE || plan->suffix.length > TEXT_FIXED_MOVE) {
        return LOOP_LONG;
    }
    const NumberConversion* c = &plan->conversion;
    if (plan->text == TEXT_PLAIN_INTEGER && c->rule->base == 10 &&
        c->width <= PLAIN_DECIMAL_WIDTH_MAX) {
        return LOOP_DECIMAL;
    }
    if (plan->text == TEXT_C_LIBRARY && plan->argument == FORMAT_ARG_DOUBLE) return LOOP_LIBRARY;
    if ((plan->text == TEXT_GENERAL || plan->text == TEXT_EXPONENT) && c->width == 0) {
        return LOOP_FLOATING;
    }
    return LOOP_SHORT;
}

}  // namespace

bool planNumberFormat(const char* format, int32_t typeId, FormatPlan* plan) {
    NumberConversion c = {};
    const int32_t argument = numberFormatConversion(format, typeId, &c);
    if (argument < 0) return false;
    const size_t length = std::strlen(format);
    plan->argument = argument;
    plan->typeId = typeId;
    plan->conversion = c;
    plan->directive[0] = '\0';
    if (argument == FORMAT_ARG_NONE) {
        makeLiteral(format, length, &plan->prefix);
        makeLiteral(format + length, 0, &plan->suffix);
        plan->text = TEXT_NONE;
    } else {
        makeLiteral(format, c.begin, &plan->prefix);
        makeLiteral(format + c.end, length - c.end, &plan->suffix);
        writeDirective(&c, argument, plan->directive);
        plan->text = textRoutine(&c);
    }
    plan->loop = rowLoop(plan);
    plan->callerOnly = plan->text == TEXT_C_LIBRARY;
    return true;
}

void writeLiteral(const FormatLiteral* literal, char* out) {
    const char* text = literal->text;
    const size_t length = literal->textLength;
    for (size_t in = 0; in < length; ++in) {
        *out++ = text[in];
        if (text[in] == '%' && in + 1 < length && text[in + 1] == '%') ++in;
    }
}
