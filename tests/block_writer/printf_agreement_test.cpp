// SPDX-License-Identifier: MIT
// The block's own value text against glibc's snprintf: for each format the
// checker accepts, each output type and each value, prefix + value text +
// suffix of the format plan must be the bytes snprintf gives for the whole
// format with the value in the argument type the conversion takes. A table
// of hand-picked cases and a seeded random sweep.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "block/format_plan.h"
#include "block/number_format.h"
#include "block/plain_floating.h"
#include "block/recorder.h"
#include "block/value_text.h"
#include "support/printf_oracle.h"
#include "support/recorder_fixture.h"

namespace {

using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;
using vornalek::test::TempDir;

// One element of an output type, as the capture buffer holds it.
struct Element {
    int32_t typeId;
    // Room for the widest type, double. Narrower values start at bytes[0] and leave the rest
    // unread.
    unsigned char bytes[8];
};

Element doubleElement(double v) {
    Element e{OUTPUT_DOUBLE, {}};
    // Copying the bytes keeps the sign of -0.0 and of a NaN, which the printed text shows.
    std::memcpy(e.bytes, &v, sizeof v);
    return e;
}

Element singleElement(float v) {
    Element e{OUTPUT_SINGLE, {}};
    // Fills four bytes; the other four stay zero from the initializer, so describe prints a
    // defined pattern.
    std::memcpy(e.bytes, &v, sizeof v);
    return e;
}

// An integer element of the type from the low bits of `bits`.
Element integerElement(int32_t typeId, uint64_t bits) {
    Element e{typeId, {}};
    // Stores the lowest byte first and fills all eight, so a narrow type simply reads its leading
    // bytes. For int8, bits 0xfffffffb give the byte 0xfb, which is -5.
    for (int i = 0; i < 8; ++i) e.bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    // A boolean element holds 0 or 1 only: 65 becomes 1 and 0x80 becomes 0.
    if (typeId == OUTPUT_BOOLEAN) e.bytes[0] &= 1;
    return e;
}

// snprintf of the whole format with the element in the conversion's
// argument type, converted as C converts (modulo 2^bits).
std::string expectedText(const std::string& format, int32_t argument, const Element& e) {
    // The longest texts come from the 4096 caps: DBL_MAX under "%.4096f" takes 309 digits, a point
    // and 4096 decimals, 4406 characters. The buffer is shared between calls, so the result is
    // returned as a copy.
    static char text[16384];
    const int n = vornalek::test::printfElement(text, sizeof text, format.c_str(), argument,
                                                e.typeId, e.bytes);
    // snprintf returns the length it needed, so a result at or above the buffer size means the
    // text was cut off.
    if (n < 0 || static_cast<size_t>(n) >= sizeof text) return "<snprintf failed>";
    return std::string(text, static_cast<size_t>(n));
}

// A literal of the plan as the block writes it.
std::string literalText(const FormatLiteral& literal) {
    // Sized from the plan before writing, because writeLiteral is given no limit of its own. An
    // empty literal gives an empty string.
    std::string text(literal.length, '\0');
    writeLiteral(&literal, &text[0]);
    return text;
}

// The plain decimal writer's text of `count` elements within one row: no
// newline.
char* plainDecimalRun(const FormatPlan* plan, const unsigned char* element, size_t count,
                      char* out) {
    size_t column = 0;
    // With SIZE_MAX channels the column cannot reach the end of a row, so no newline is written.
    // The column count is local and dropped, which makes each call start a fresh row.
    return plainDecimalRows(plan, element, count, SIZE_MAX, &column, out);
}

// What the block writes for one value: the plan's prefix, the value's text
// and the suffix. Sets *own to whether the block made the text itself.
std::string blockText(const std::string& format, int32_t argument, const Element& e, bool* own) {
    // Failures come back as texts in angle brackets, which differ from snprintf's output and so
    // surface as an ordinary disagreement in agrees. *own stays untouched when there is no plan or
    // its argument kind differs, so the caller has to initialize it.
    FormatPlan plan;
    if (!planNumberFormat(format.c_str(), e.typeId, &plan)) return "<no plan>";
    // The checker and the planner each derive the argument kind from the format; a mismatch would
    // mean that the reference and the block print different C types.
    if (plan.argument != argument) return "<the plan takes another argument>";
    *own = plan.text != TEXT_C_LIBRARY;
    std::string text = literalText(plan.prefix);
    // A format without a conversion, such as "a%%b", has no value text; its output is the literals
    // alone.
    if (argument != FORMAT_ARG_NONE) {
        static char value[VALUE_TEXT_MAX];
        const int n = valueText(&plan, e.bytes, value);
        if (n < 0) return "<value text failed>";
        text.append(value, static_cast<size_t>(n));
    }
    text += literalText(plan.suffix);
    // Plain decimal plans are written by plainDecimalRun: the same text.
    if (plan.loop == LOOP_DECIMAL) {
        // The decimal writer puts out prefix, value and suffix in one go, so PLAIN_DECIMAL_ROOM
        // covers all three for a single value.
        static char run[PLAIN_DECIMAL_ROOM];
        const char* end = plainDecimalRun(&plan, e.bytes, 1, run);
        const std::string runText(run, static_cast<size_t>(end - run));
        if (runText != text) return "<plainDecimalRun gave [" + runText + "]>";
    }
    // Plain floating plans are written by plainFloatingText: the same text.
    if (plan.loop == LOOP_FLOATING) {
        static char loopText[VALUE_TEXT_MAX];
        // The shape is worked out once from the plan and passed to the text call. The template
        // argument has to match the element's type, since it decides how the bytes are read: as a
        // float for single, as a double otherwise.
        const FloatingShape shape = floatingShape(&plan);
        const int n = e.typeId == OUTPUT_SINGLE
                          ? plainFloatingText<float>(&plan, shape, e.bytes, loopText)
                          : plainFloatingText<double>(&plan, shape, e.bytes, loopText);
        const std::string value =
            n < 0 ? "<failed>" : std::string(loopText, static_cast<size_t>(n));
        // plainFloatingText gives the value's text only, so the literals are added here before
        // comparing with the whole text.
        const std::string loopWhole = literalText(plan.prefix) + value + literalText(plan.suffix);
        if (loopWhole != text) return "<plainFloatingText gave [" + loopWhole + "]>";
    }
    return text;
}

const char* typeName(int32_t typeId) {
    // Indexed by type id, so the order must follow the OUTPUT_ constants from 0 to 8.
    static const char* const names[] = {"double", "single", "int8",   "uint8",  "int16",
                                        "uint16", "int32",  "uint32", "boolean"};
    return typeId >= 0 && typeId <= 8 ? names[typeId] : "?";
}

std::string describe(const std::string& format, const Element& e) {
    char bits[64];
    uint64_t raw = 0;
    // Reads all eight bytes as one number, so on a little-endian machine a double shows as its
    // usual bit pattern: 0.125 prints as 3fc0000000000000.
    std::memcpy(&raw, e.bytes, sizeof raw);
    std::snprintf(bits, sizeof bits, "%016llx", static_cast<unsigned long long>(raw));
    return "format [" + format + "] " + typeName(e.typeId) + " bytes " + bits;
}

// Compares one triple; true when the texts agree.
bool agrees(const std::string& format, const Element& e, bool* own = nullptr) {
    // Asks the checker first, because its answer picks the C type that expectedText passes to
    // snprintf. A refusal counts as a failure here, so callers must only bring formats meant to be
    // usable.
    const int32_t argument = numberFormatArgument(format.c_str(), e.typeId);
    if (argument < 0) {
        ADD_FAILURE() << "the checker refuses " << describe(format, e);
        return false;
    }
    // Starts false so that a format without a plan does not count as the block's own text.
    bool ownText = false;
    const std::string got = blockText(format, argument, e, &ownText);
    if (own != nullptr) *own = ownText;
    const std::string want = expectedText(format, argument, e);
    if (got == want) return true;
    ADD_FAILURE() << describe(format, e) << "\n  block:    [" << got << "]\n  snprintf: [" << want
                  << "]";
    return false;
}

const double INF = std::numeric_limits<double>::infinity();
// The trailing underscore avoids the NAN macro of <cmath>.
const double NAN_ = std::numeric_limits<double>::quiet_NaN();

std::vector<double> specialDoubles() {
    // Holds zeros and NaNs of both signs, subnormals, the limits and decimal ties. 0.5, 1.5 and
    // 2.5 print as 0, 2 and 2 under "%.0f", where ties go to even; 999999.5 carries into a seventh
    // digit under "%g" and becomes 1e+06. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so it is read as its even neighbour.
    return {0.0,
            -0.0,
            5e-324,
            -5e-324,
            2.2250738585072009e-308,
            DBL_MIN,
            -DBL_MIN,
            DBL_MAX,
            -DBL_MAX,
            INF,
            -INF,
            NAN_,
            -NAN_,
            1.0,
            -1.0,
            0.5,
            1.5,
            2.5,
            0.125,
            0.375,
            9.5,
            99.5,
            999999.5,
            9999995.0,
            0.95,
            0.05,
            0.0005,
            0.00001,
            1e-5,
            1e15,
            1e16,
            1e17,
            1e21,
            1e22,
            1e100,
            1e300,
            123456789.0,
            1.0 / 3,
            2.0 / 3,
            0.1,
            0.2,
            0.3,
            static_cast<double>(0.1f),
            4294967296.0,
            9007199254740993.0,
            1.7976931348623157e308};
}

// Every integer type's extremes and some values around them.
std::vector<Element> specialIntegers() {
    std::vector<Element> elements;
    // Bit patterns rather than values, since each type reads them in its own way: 0xff is -1 as
    // int8, 255 as uint8 and 1 as boolean.
    const uint64_t values[] = {0,          1,          2,          7,        8,          9,
                               10,         15,         16,         65,       0x7f,       0x80,
                               0xff,       0x7fff,     0x8000,     0xffff,   0x7fffffff, 0x80000000,
                               0xffffffff, 0xfffffffe, 0xfffffffb, 12345678, 3};
    // Relies on the type ids from int8 to boolean being consecutive.
    for (int32_t type = OUTPUT_INT8; type <= OUTPUT_BOOLEAN; ++type) {
        for (uint64_t v : values) elements.push_back(integerElement(type, v));
    }
    return elements;
}

TEST(PrintfAgreement, HandPickedFloatingCases) {
    const char* const formats[] = {
        "%g",       "%.17g ",  "%e ",    "%E",          "%f",       "%F",          "%G",
        "%.0e",     "%.0f",    "%.0g",   "%.1g",        "%.3g",     "%.15g",       "%.16g",
        "%.17g",    "%.20g",   "%10.4f", "%+08.3f ",    "%-12.3e|", "% g",         "%+g",
        "%+ g",     "%05g",    "%-05g|", "%010.2E",     "%+.3e",    "% .0f",       "%.4096f",
        "%.4096e",  "%.4096g", "%4096g", "%4096.4096f", "%-4096e|", "%.300f",      "%.325e",
        "%22.300G", "%lf",     "%le",    "%lg",         "%%%g%%",   "a%%b%.2fc%%", "%a",
        "%A",       "%.3a",    "%#g",    "%#.0f",       "%#e",      "%#x%%g",
    };
    std::vector<Element> elements;
    for (double v : specialDoubles()) {
        // Every special value is tried as a double and again narrowed to single, which reaches the
        // same formats through the other element width.
        elements.push_back(doubleElement(v));
        elements.push_back(singleElement(static_cast<float>(v)));
    }
    // The smallest and the largest float are added by hand, because the limits in the list are
    // those of double.
    elements.push_back(singleElement(std::numeric_limits<float>::denorm_min()));
    elements.push_back(singleElement(FLT_MAX));
    int failures = 0;
    for (const char* format : formats) {
        // "%#x%%g" is an integer conversion followed by literal text, so the checker refuses it
        // for floating types. Without the skip, agrees would report that refusal as a failure.
        if (numberFormatArgument(format, OUTPUT_DOUBLE) < 0) continue;  // the literal-only one
        for (const Element& e : elements) failures += agrees(format, e) ? 0 : 1;
    }
    EXPECT_EQ(failures, 0);
}

TEST(PrintfAgreement, HandPickedIntegerCases) {
    // Several formats meet in the value 0: "%.0d" and "%#.0x" print no digits for it, while
    // "%#.0o" still prints one 0. A precision switches off zero padding, so "%08.3d" of 7 is five
    // spaces and 007. "%hhd" narrows the argument, which turns 128 into -128.
    const char* const formats[] = {
        "%d ",   "%5d",   "%i",    "%u ",  "%o",    "%x ",    "%X",          "%#x ",     "%#X",
        "%#o",   "%#.0o", "%.0d",  "%.0x", "%#.0x", "%.5d",   "%08.3d",      "%+d",      "% d",
        "% u",   "%+u",   "% hhu", "%+x",  "%-6d|", "%-+6d|", "%06d",        "%-06d|",   "%0#8x",
        "%#08o", "%hhd",  "%hhu",  "%hhx", "%hd",   "%hu",    "%hX",         "%ld",      "%lu",
        "%lx",   "%lld",  "%llu",  "%llo", "%#llx", "%4096d", "%.4096d",     "%-4096x|", "%#.4096o",
        "%c",    "%5c",   "%-5c|", "%+c",  "% c",   "%%%d%%", "x%%%#.3X%%y",
    };
    int failures = 0;
    for (const char* format : formats) {
        for (const Element& e : specialIntegers()) failures += agrees(format, e) ? 0 : 1;
    }
    EXPECT_EQ(failures, 0);
}

TEST(PrintfAgreement, TheBlockMakesTheTextOfPlainConversions) {
    // The cases that are not snprintf's own work must not pass by handing
    // the value to snprintf.
    const struct {
        const char* format;
        Element element;
        // Whether the plan must keep the text in the block (true) or leave it to the C library
        // (false).
        bool own;
    } cases[] = {
        {"%.17g ", doubleElement(0.1), true},
        {"%+08.3f ", doubleElement(-2.5), true},
        {"%E", singleElement(1.5f), true},
        {"%d ", integerElement(OUTPUT_INT32, 5), true},
        {"%#.0o", integerElement(OUTPUT_UINT8, 0), true},
        {"%c", integerElement(OUTPUT_UINT8, 65), true},
        {"%a ", doubleElement(0.1), false},
        {"%#g", doubleElement(999999.5), false},
    };
    for (const auto& c : cases) {
        bool own = false;
        // Checks the text as well as filling own, so a row passes only if the right maker also
        // gave the right bytes.
        EXPECT_TRUE(agrees(c.format, c.element, &own));
        EXPECT_EQ(own, c.own) << c.format;
    }
}

// A random format that the checker accepts for the type.
std::string randomFormat(std::mt19937_64& rng, int32_t typeId) {
    // Builds a format from random parts and tries again until the checker accepts it, so invalid
    // mixes such as "%#d" or "%lc" need no rules here. Each part draws from the shared generator,
    // so adding or removing a draw changes all the formats and values that follow for the same
    // seed.
    const bool floating = typeId == OUTPUT_DOUBLE || typeId == OUTPUT_SINGLE;
    auto chance = [&rng](int percent) { return static_cast<int>(rng() % 100) < percent; };
    // A number from 0 to n - 1; n must not be 0.
    auto below = [&rng](uint64_t n) { return static_cast<int>(rng() % n); };
    // Percent signs come in pairs, so literal text never begins a second conversion.
    static const char* const pieces[] = {"x", "%%", " ", "ab;", ",", "%%%%"};
    for (;;) {
        std::string f;
        if (chance(15)) {
            for (int k = below(3) + 1; k > 0; --k) f += pieces[below(6)];
        }
        f += '%';
        // Up to three flags, repeats allowed. '#' is kept rare because floating formats with it
        // can go to the C library, and the sweep wants mostly the block's own text.
        for (int k = below(4); k > 0; --k) f += chance(12) ? '#' : "-+ 0"[below(4)];
        const int widthKind = below(100);
        if (widthKind >= 45) {
            // 45 in 100 formats have no width, 43 have 1 to 20, 10 have 1 to 200 and 2 reach up to
            // the cap of 4096. Widths start at 1, as a leading 0 would be read as a flag.
            const int width = widthKind < 88   ? below(20) + 1
                              : widthKind < 98 ? below(200) + 1
                                               : below(4096) + 1;
            f += std::to_string(width);
        }
        const int precisionKind = below(100);
        if (precisionKind >= 35) {
            f += '.';
            // Kinds 35 to 41 leave a bare dot, which C reads as precision 0.
            if (precisionKind >= 42) {
                const int precision = precisionKind < 90   ? below(21)
                                      : precisionKind < 98 ? below(400)
                                                           : below(4097);
                f += std::to_string(precision);
            }
        }
        if (floating) {
            if (chance(10)) f += 'l';
            f += chance(4) ? "aA"[below(2)] : "eEfFgG"[below(6)];
        } else {
            // Three empty entries of seven leave many conversions without a length modifier.
            static const char* const lengths[] = {"", "", "", "hh", "h", "l", "ll"};
            f += lengths[below(7)];
            f += "diuoxXc"[below(7)];
        }
        if (chance(70)) f += ' ';
        if (chance(15)) {
            for (int k = below(3) + 1; k > 0; --k) f += pieces[below(6)];
        }
        if (numberFormatArgument(f.c_str(), typeId) >= 0) return f;
    }
}

// A decimal number m x 10^e read correctly rounded.
double decimal(std::mt19937_64& rng) {
    char text[64];
    // A mantissa of 0 with a minus sign gives the text "-0e...", which strtod reads as -0.0.
    const long mantissa = static_cast<long>(rng() % 2000000);
    const int exponent = static_cast<int>(rng() % 61) - 30;
    std::snprintf(text, sizeof text, "%s%lde%d", rng() % 2 ? "-" : "", mantissa, exponent);
    return std::strtod(text, nullptr);
}

double randomDouble(std::mt19937_64& rng, const std::vector<double>& specials) {
    const int kind = static_cast<int>(rng() % 100);
    // Of 100 draws about 15 take a special value, 25 raw bits (NaNs, infinities and subnormals
    // among them), 30 a short decimal, 15 a decimal ending in 5 and 15 a full 53-bit integer
    // scaled by a power of two.
    if (kind < 15) return specials[rng() % specials.size()];
    if (kind < 40) {
        const uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    if (kind < 70) return decimal(rng);
    if (kind < 85) {
        // Halves at a decimal place: values that round at the precision.
        char text[64];
        // The 5 is appended to the digits: 123 with exponent 3 gives "1235e-3", or 1.235, next to
        // a tie at two decimals.
        std::snprintf(text, sizeof text, "%llu5e-%d",
                      static_cast<unsigned long long>(rng() % 100000),
                      static_cast<int>(rng() % 8) + 1);
        return std::strtod(text, nullptr);
    }
    const double m = static_cast<double>(rng() >> 11);  // 53 bits
    // The scale runs from -1126 to 1023, so results reach from zero and the subnormals up to
    // infinity.
    return std::ldexp(rng() % 2 ? -m : m, static_cast<int>(rng() % 2150) - 1126);
}

Element randomElement(std::mt19937_64& rng, int32_t typeId, const std::vector<double>& specials,
                      const std::vector<Element>& integerSpecials) {
    if (typeId == OUTPUT_DOUBLE) return doubleElement(randomDouble(rng, specials));
    if (typeId == OUTPUT_SINGLE) {
        // Half the singles are raw float bits, which cover the float's own subnormals and NaNs;
        // the others are narrowed doubles.
        if (rng() % 2 == 0) {
            const uint32_t bits = static_cast<uint32_t>(rng());
            float v;
            std::memcpy(&v, &bits, sizeof v);
            return singleElement(v);
        }
        return singleElement(static_cast<float>(randomDouble(rng, specials)));
    }
    if (rng() % 5 == 0) {
        Element e = integerSpecials[rng() % integerSpecials.size()];
        // An element can take another type because integerElement filled all eight bytes. The
        // boolean mask has to be applied again, since the source may have had another type.
        e.typeId = typeId;
        if (typeId == OUTPUT_BOOLEAN) e.bytes[0] &= 1;
        return e;
    }
    return integerElement(typeId, rng());
}

// Triples of the sweep.
const long SWEEP_TRIPLES = 1000000;

TEST(PrintfAgreement, SeededRandomSweep) {
    std::mt19937_64 rng(20261222);
    const std::vector<double> specials = specialDoubles();
    const std::vector<Element> integerSpecials = specialIntegers();
    const long triples = SWEEP_TRIPLES;
    const int valuesPerFormat = 4;
    long compared = 0;
    long ownCompared = 0;
    int failures = 0;
    // The limit is tested between formats, so a run ends with at most 23 failures: 19 and then
    // four more from one format.
    while (compared < triples && failures < 20) {
        const int32_t typeId = static_cast<int32_t>(rng() % 9);
        const std::string format = randomFormat(rng, typeId);
        for (int k = 0; k < valuesPerFormat; ++k, ++compared) {
            bool own = false;
            if (!agrees(format, randomElement(rng, typeId, specials, integerSpecials), &own)) {
                ++failures;
            }
            ownCompared += own ? 1 : 0;
        }
    }
    EXPECT_EQ(failures, 0);
    // Catches a sweep that stopped early. A full one makes 250000 formats of four values, exactly
    // 1000000 triples.
    EXPECT_GE(compared, triples);
    // Most of the sweep is the block's own text, not snprintf's.
    EXPECT_GT(ownCompared, compared * 8 / 10);
}

// Values at the edges of rounding: exact ties at a decimal place (binary
// fractions and integers ending in 5), values that round up to the next
// power of ten (9.5, 99.95, 0.000099995, ...), the powers of ten themselves,
// far ones included, and for each its two neighbouring doubles.
std::vector<double> roundingEdges(std::mt19937_64& rng) {
    std::vector<double> centres;
    for (int j = -30; j <= 30; ++j) {
        centres.push_back(std::pow(10.0, j));
        for (int nines = 1; nines <= 16; ++nines) {
            // 9...95 x 10^j: rounds up to a power of ten at `nines` digits.
            const std::string text =
                std::string(static_cast<size_t>(nines), '9') + "5e" + std::to_string(j - nines);
            centres.push_back(std::strtod(text.c_str(), nullptr));
        }
    }
    for (int shift = 1; shift <= 12; ++shift) {
        for (int k = 0; k < 20; ++k) {
            // An integer over a power of two is exact in binary and often a true tie: 5 / 8 is
            // 0.625, which "%.2f" rounds to the even 0.62.
            centres.push_back(std::ldexp(static_cast<double>(rng() % 100000000), -shift));
        }
    }
    for (int digits = 1; digits <= 17; ++digits) {
        for (int k = 0; k < 10; ++k) {
            // An integer of `digits` digits ending in 5: exact below 2^53.
            uint64_t n = 5;
            for (int d = 1; d < digits; ++d) n = n * 10 + rng() % 10;
            centres.push_back(static_cast<double>(n));
        }
    }
    centres.push_back(4.5e15);
    // At the six digits of "%g" both are ties: 1234565 stays at 1.23456e+06 and 1234575 goes up to
    // 1.23458e+06, each to the even digit.
    centres.push_back(1234565.0);
    centres.push_back(1234575.0);
    std::vector<double> values;
    for (double c : centres) {
        values.push_back(c);
        // The neighbours lie just off the centre, where a tie turns into a plain round down or
        // round up. An error of one unit in the last place would give the wrong digit there.
        values.push_back(std::nextafter(c, 0.0));
        values.push_back(std::nextafter(c, INF));
    }
    return values;
}

TEST(PrintfAgreement, ValuesAtTheEdgesOfRounding) {
    std::mt19937_64 rng(1222);
    const std::vector<double> values = roundingEdges(rng);
    int failures = 0;
    // 18 precisions, three letters and both signs over 4350 values give 469800 comparisons. The
    // failure limit is tested once per precision, so a broken one is still reported in full.
    for (int precision = 0; precision <= 17 && failures < 20; ++precision) {
        for (const char letter : {'e', 'f', 'g'}) {
            const std::string format = "%." + std::to_string(precision) + letter;
            for (double v : values) {
                failures += agrees(format, doubleElement(v)) ? 0 : 1;
                failures += agrees(format, doubleElement(-v)) ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// Restores the rounding mode it found.
class RoundingMode {
public:
    // The old mode is saved in the initializer, before the body changes it; swapping the two would
    // save the new mode and restore nothing.
    explicit RoundingMode(int mode) : saved_(std::fegetround()) { std::fesetround(mode); }
    // A copy would restore the mode a second time, when its own scope ends.
    RoundingMode(const RoundingMode&) = delete;
    RoundingMode& operator=(const RoundingMode&) = delete;
    ~RoundingMode() { std::fesetround(saved_); }

private:
    int saved_;
};

TEST(PrintfAgreement, AnotherRoundingModeLeavesFloatingTextToTheCLibrary) {
    const Element eighth = doubleElement(0.125);
    {
        RoundingMode upward(FE_UPWARD);
        // Starts at the opposite of the expected answer, so the check below fails if agrees does
        // not write it.
        bool own = true;
        EXPECT_TRUE(agrees("%.2f ", eighth, &own));
        // blockText reads own from the plan before any value text is made, so this shows that
        // planNumberFormat itself takes the rounding mode into account.
        EXPECT_FALSE(own);
        // Integer text does not depend on the rounding mode.
        EXPECT_TRUE(agrees("%d ", integerElement(OUTPUT_INT32, 5), &own));
        EXPECT_TRUE(own);
    }
    // The guard has gone and the mode is restored. agrees makes a new plan on each call, so the
    // same format is the block's own work again.
    bool own = false;
    EXPECT_TRUE(agrees("%.2f ", eighth, &own));
    EXPECT_TRUE(own);
}

TEST(PrintfAgreement, TheDataFileFollowsTheRoundingModeOfTheCLibrary) {
    TempDir dir;
    RecorderConfig config;
    config.channels = 2;
    config.tEnd = 0.1;  // one row
    config.fileName = dir.file("data.txt");
    config.format = "%.2f ";
    Recorder block(config);
    block.start();
    block.record(0.0, {0.125, -0.125});
    {
        RoundingMode upward(FE_UPWARD);
        // The row was recorded under the old mode and only terminate runs under the new one, so
        // the file shows that the text is made at termination.
        block.terminate();
    }
    EXPECT_EQ(block.error(), "");
    // Upward means towards plus infinity: 0.125 goes to 0.13, but -0.125 goes to -0.12.
    EXPECT_EQ(readFile(config.fileName), "0.13 -0.12 \n");
}

// Formats left to the C library, through whole data files of 1 to 11
// channels: the file holds what one snprintf per value gives.
TEST(PrintfAgreement, DataFilesOfFormatsLeftToTheCLibrary) {
    const char* const formats[] = {"%a ", "%A|", "%#g ", "%#.0f;", "%%%#12.3e%%", "x%-#9.2a|"};
    const double values[] = {0.1, -0.0, 5e-324, INF, -NAN_, 999999.5, -1.25, 1e300, 3.0, 0.5};
    const int rows = 4;
    int failures = 0;
    for (const char* format : formats) {
        for (int channels : {1, 3, 8, 11}) {
            TempDir dir;
            RecorderConfig config;
            config.channels = channels;
            // Rows fall at times 0, 1, 2 and 3, so the end time is one less than the row count.
            config.tEnd = rows - 1.0;
            config.ts = 1.0;
            config.fileName = dir.file("data.txt");
            config.format = format;
            Recorder block(config);
            block.start();
            // Records the rows and returns the text to expect. The lambda walks the ten values
            // without a break across rows; with 11 channels the first row wraps at its last column
            // and the second starts at values[1], so the columns change from row to row.
            const std::string expected = block.recordPrinted(
                format, rows, channels,
                [&values, channels](int r, int c) { return values[(r * channels + c) % 10]; });
            block.terminate();
            EXPECT_EQ(block.error(), "");
            if (readFile(config.fileName) != expected) {
                ADD_FAILURE() << "format [" << format << "], " << channels << " channels";
                ++failures;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(PrintfAgreement, ADataFileOfManyChannelsFollowsTheRoundingMode) {
    TempDir dir;
    RecorderConfig config;
    config.channels = 11;
    config.tEnd = 1.0;
    config.ts = 1.0;  // two rows
    config.fileName = dir.file("data.txt");
    config.format = "%.2f ";
    Recorder block(config);
    block.start();
    std::vector<double> row;
    for (int c = 0; c < 11; ++c) row.push_back(c % 2 == 0 ? 0.125 : -0.375);
    block.record(0.0, row);
    block.record(1.0, row);
    std::string expected;
    {
        // The expected text is printed inside the same scope as terminate, so both follow the
        // upward mode.
        RoundingMode upward(FE_UPWARD);
        block.terminate();
        for (int r = 0; r < 2; ++r) {
            for (double v : row) expected += vornalek::test::printed("%.2f ", v);
            expected += '\n';
        }
    }
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(readFile(config.fileName), expected);
    // Upward: 0.125 gives 0.13 and -0.375 gives -0.37 (to nearest: 0.12, -0.38).
    EXPECT_EQ(expected.substr(0, 11), "0.13 -0.37 ");
}

}  // namespace
