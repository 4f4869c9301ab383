// SPDX-License-Identifier: MIT
// The number format's one conversion taken apart, and the widest text its
// values can print as, measured with the platform's printf on the type's
// extreme values.
#include "host/preflight/format_check.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "block/number_format.h"
#include "gateway/protocol.h"
#include "host/common/plural.h"
#include "host/engine/signal_conversion.h"
#include "host/literal/describe_array.h"
#include "host/literal/echo_text.h"
#include "host/preflight/data_file_check.h"

namespace vornalek::preflight {

using cli::describeBriefly;
using cli::echoText;

namespace {

struct Conversion {
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    std::string length;  // hh h l ll L
    char kind = 0;
};

struct Parsed {
    std::optional<Conversion> conversion;
    bool separatingText = false;  // literal text that cannot be part of a number
    bool usable = true;           // one conversion at most, all digits given
};

// Characters that text around a value could add to the number itself.
bool partOfNumber(char ch) {
    return std::isdigit(static_cast<unsigned char>(ch)) != 0 || ch == '.' || ch == '+' || ch == '-';
}

int digits(const std::string& f, std::size_t& i) {
    int value = 0;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
        if (value < 100000) value = value * 10 + (f[i] - '0');
        ++i;
    }
    return value;
}

Parsed parse(const std::string& f) {
    Parsed p;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            if (!partOfNumber(f[i])) p.separatingText = true;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            p.separatingText = true;
            ++i;
            continue;
        }
        Conversion c;
        ++i;
        while (i < f.size() && std::strchr("-+ #0", f[i])) c.flags += f[i++];
        if (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) c.width = digits(f, i);
        if (i < f.size() && f[i] == '.') {
            ++i;
            c.precision = digits(f, i);
        }
        while (i < f.size() && std::strchr("hlL", f[i])) c.length += f[i++];
        if (i >= f.size() || p.conversion) {
            p.usable = false;
            return p;
        }
        c.kind = f[i];
        p.conversion = c;
    }
    return p;
}

bool floatingType(std::int32_t typeId) {
    return typeId == OUTPUT_DOUBLE || typeId == OUTPUT_SINGLE;
}

// The directive without its width and padding flags, to measure a value's text.
std::string bareDirective(const Conversion& c) {
    std::string directive = "%";
    for (char flag : c.flags) {
        if (flag != '-' && flag != '0') directive += flag;
    }
    if (c.precision >= 0) directive += "." + std::to_string(c.precision);
    return directive;
}

// The length of a value's text under the directive (snprintf, with a format
// chosen at run time from a checked conversion); 0 for a text that begins
// with a blank (the space flag on a value that is not negative), which
// keeps itself apart from the value before it.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
template <typename T>
std::size_t printedLength(const std::string& directive, T value) {
    char first[2] = {};
    const int n = std::snprintf(first, sizeof first, directive.c_str(), value);
    if (n < 0 || first[0] == ' ') return 0;
    return static_cast<std::size_t>(n);
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The conversion's row in the block's table of conversions; null for a
// letter the block does not print values through.
const ConversionRule* ruleOf(const Conversion& c) { return conversionRule(c.kind); }

// An integer conversion that prints the value's digits (not %c).
bool integerDigitsOf(const ConversionRule* rule) {
    return rule && !rule->floating && rule->text != TEXT_CHARACTER;
}

// Whether `values` stand for the run's values under conversion c: all of
// them, or bounds for the conversions whose text grows with the value's
// magnitude (f F and the integer digits).
bool usable(const FormatValues* values, const Conversion& c) {
    const ConversionRule* rule = ruleOf(c);
    return values && (values->every || (rule && rule->text == TEXT_FIXED) || integerDigitsOf(rule));
}

std::optional<std::size_t> widestFloating(const Conversion& c, std::int32_t typeId,
                                          const FormatValues* given) {
    const ConversionRule* rule = ruleOf(c);
    if (!rule || !rule->floating || !(c.length.empty() || c.length == "l")) return std::nullopt;
    const std::string directive = bareDirective(c) + c.kind;
    if (usable(given, c)) {
        std::size_t widest = 0;
        for (double v : given->values) widest = std::max(widest, printedLength(directive, v));
        return widest;
    }
    const bool single = typeId == OUTPUT_SINGLE;
    const double values[] = {single ? -FLT_MAX : -DBL_MAX, single ? -FLT_MIN : -DBL_MIN,
                             single ? -static_cast<double>(FLT_TRUE_MIN) : -DBL_TRUE_MIN, -HUGE_VAL,
                             std::nan("")};
    std::size_t widest = 0;
    for (double v : values) widest = std::max(widest, printedLength(directive, v));
    if (rule->text == TEXT_GENERAL) {
        // P significant digits in e form with the longest exponent: a value
        // whose digits are not all zero at the end can take them all.
        const std::size_t p = c.precision < 0    ? 6
                              : c.precision == 0 ? 1
                                                 : static_cast<std::size_t>(c.precision);
        const std::size_t exponent = single ? 4 : 5;  // e+38, e+308
        widest = std::max(widest, 1 + 1 + (p > 1 ? p : 0) + exponent);
    }
    return widest;
}

// The values of an output type as the int its format argument starts from.
std::vector<long long> extremes(std::int32_t typeId) {
    switch (typeId) {
    case OUTPUT_INT8: return {-128, 127, -1};
    case OUTPUT_UINT8: return {0, 255};
    case OUTPUT_INT16: return {-32768, 32767, -1};
    case OUTPUT_UINT16: return {0, 65535};
    case OUTPUT_INT32: return {-2147483647LL - 1, 2147483647, -1};
    case OUTPUT_UINT32: return {0, 4294967295LL};
    case OUTPUT_BOOLEAN: return {0, 1};
    default: return {};
    }
}

std::optional<std::size_t> widestInteger(const Conversion& c, std::int32_t typeId,
                                         const FormatValues* given) {
    const ConversionRule* rule = ruleOf(c);
    if (!integerDigitsOf(rule)) return std::nullopt;
    const bool isSigned = rule->isSigned;
    const std::string directive = bareDirective(c) + c.length + c.kind;
    std::vector<long long> values = extremes(typeId);
    if (usable(given, c)) {
        values.clear();
        for (double v : given->values) {
            // Whole numbers of a 32-bit type: exact as long long.
            if (v >= -2147483648.0 && v <= 4294967295.0)
                values.push_back(static_cast<long long>(v));
        }
    }
    std::size_t widest = 0;
    for (long long v : values) {
        std::size_t n = 0;
        if (c.length == "hh") {
            n = isSigned ? printedLength(directive, static_cast<signed char>(v))
                         : printedLength(directive, static_cast<unsigned char>(v));
        } else if (c.length == "h") {
            n = isSigned ? printedLength(directive, static_cast<short>(v))
                         : printedLength(directive, static_cast<unsigned short>(v));
        } else if (c.length == "l") {
            n = isSigned ? printedLength(directive, static_cast<long>(v))
                         : printedLength(directive, static_cast<unsigned long>(v));
        } else if (c.length == "ll") {
            n = isSigned ? printedLength(directive, v)
                         : printedLength(directive, static_cast<unsigned long long>(v));
        } else if (c.length.empty()) {
            // uint32 data reach d and i as the same bits, signed.
            const auto bits =
                static_cast<unsigned int>(static_cast<unsigned long long>(v) & 0xffffffffULL);
            n = isSigned ? printedLength(directive, static_cast<int>(bits))
                         : printedLength(directive, bits);
        } else {
            return std::nullopt;
        }
        widest = std::max(widest, n);
    }
    return widest;
}

std::string quotedFormat(const std::string& format) { return "'" + echoText(format) + "'"; }

const char* typeName(std::int32_t typeId) {
    static const char* const names[] = {"double", "single", "int8",   "uint8",  "int16",
                                        "uint16", "int32",  "uint32", "boolean"};
    return typeId >= OUTPUT_DOUBLE && typeId <= OUTPUT_BOOLEAN ? names[typeId] : "";
}

}  // namespace

FormatValues portValues(const std::vector<double>& input, bool every, std::int32_t typeId) {
    FormatValues result;
    result.every = every;
    result.values.reserve(input.size() + 1);
    result.values.push_back(0.0);
    for (double v : input) {
        switch (typeId) {
        case OUTPUT_DOUBLE: result.values.push_back(v); break;
        case OUTPUT_SINGLE:
            result.values.push_back(static_cast<double>(engine::toSingle(v)));
            break;
        case OUTPUT_INT8: result.values.push_back(engine::toInt8(v)); break;
        case OUTPUT_UINT8: result.values.push_back(engine::toUint8(v)); break;
        case OUTPUT_INT16: result.values.push_back(engine::toInt16(v)); break;
        case OUTPUT_UINT16: result.values.push_back(engine::toUint16(v)); break;
        case OUTPUT_INT32: result.values.push_back(engine::toInt32(v)); break;
        case OUTPUT_UINT32: result.values.push_back(engine::toUint32(v)); break;
        case OUTPUT_BOOLEAN: result.values.push_back(engine::toBoolean(v)); break;
        default: break;
        }
    }
    // One of each text is enough; NaNs sort apart and are kept.
    std::sort(result.values.begin(), result.values.end(), [](double a, double b) {
        return std::isnan(a) ? false : std::isnan(b) ? true : a < b;
    });
    result.values.erase(std::unique(result.values.begin(), result.values.end(),
                                    [](double a, double b) {
                                        return (a == b || (std::isnan(a) && std::isnan(b))) &&
                                               std::signbit(a) == std::signbit(b);
                                    }),
                        result.values.end());
    return result;
}

FormatValues boundsOf(const FormatValues& values) {
    FormatValues bounds;
    bool negativeZero = false;
    bool nan[2] = {false, false};
    bool any = false;
    double least = 0.0;
    double greatest = 0.0;
    for (double v : values.values) {
        if (std::isnan(v)) {
            nan[std::signbit(v) ? 1 : 0] = true;
            continue;
        }
        if (v == 0.0 && std::signbit(v)) negativeZero = true;
        if (!any || v < least) least = v;
        if (!any || v > greatest) greatest = v;
        any = true;
    }
    if (any) bounds.values = {least, greatest};
    if (negativeZero) bounds.values.push_back(-0.0);
    if (nan[0]) bounds.values.push_back(std::nan(""));
    if (nan[1]) bounds.values.push_back(-std::nan(""));
    return bounds;
}

std::optional<std::string> fusedValuesWarning(const std::string& format, std::int32_t typeId,
                                              const FormatValues* values) {
    const Parsed p = parse(format);
    if (!p.usable || !p.conversion || p.separatingText) return std::nullopt;
    const Conversion& c = *p.conversion;
    const std::optional<std::size_t> widest =
        floatingType(typeId) ? widestFloating(c, typeId, values) : widestInteger(c, typeId, values);
    // Every value's text begins with a blank.
    if (!widest || *widest == 0) return std::nullopt;
    const std::string start = "the number format " + quotedFormat(format);
    const std::string fused = ": the values of a line can run together in the data file; " +
                              quotedFormat(format + " ") + " keeps them apart";
    if (c.width < 0) return start + " puts nothing between two values" + fused;
    const bool zeros =
        c.flags.find('0') != std::string::npos && c.flags.find('-') == std::string::npos;
    if (zeros) return start + " pads with zeros, not blanks" + fused;
    if (static_cast<std::size_t>(c.width) <= *widest) {
        const std::string whose = usable(values, c) ? std::string("the values of this run")
                                                    : typeName(typeId) + std::string(" values");
        // A value as wide as the padding leaves no blank before the next.
        const std::string room = static_cast<std::size_t>(c.width) == *widest
                                     ? ", which " + whose + " can fill"
                                     : ", but " + whose + " can take " + std::to_string(*widest);
        return start + " pads to " + countOf(static_cast<std::uint64_t>(c.width), "character") +
               room + fused;
    }
    return std::nullopt;
}

std::optional<std::string> replacedFormatWarning(const mxArray* format, std::int32_t typeId) {
    const char* name = typeName(typeId);
    if (*name == '\0') return std::nullopt;
    const std::string replaced =
        std::string(": the data file will be written with the default format ") +
        quotedFormat(defaultNumberFormat(typeId));
    const std::optional<std::string> text = blockText(format);
    if (!text) {
        return "the number format " + describeBriefly(format) + " is not a text" + replaced;
    }
    if (numberFormatArgument(text->c_str(), typeId) >= 0) return std::nullopt;
    return "the number format " + quotedFormat(*text) + " does not fit " + name + " data" +
           replaced;
}

std::optional<std::string> noValuesWarning(const std::string& format, std::int32_t typeId) {
    if (*typeName(typeId) == '\0') return std::nullopt;
    if (numberFormatArgument(format.c_str(), typeId) != FORMAT_ARG_NONE) return std::nullopt;
    return "the number format " + quotedFormat(format) +
           " holds no conversion and writes no values: every line of the data file will hold " +
           (format.empty() ? std::string("nothing") : "its text alone") + "; " +
           quotedFormat(defaultNumberFormat(typeId)) + " writes each value";
}

}  // namespace vornalek::preflight
