// SPDX-License-Identifier: MIT
// The 17 significant digits of digits17 against glibc's snprintf %.16e, and
// the texts of %.17g and %.16e that the writer makes with them against
// snprintf's: a table of values at the edges of rounding (an 18th digit of
// 4999... or 5000..., exact halves, values that round up to a power of
// ten), the powers of two and ten, subnormals, the largest double, and a
// seeded random sweep over every binary exponent. Also the portable 64 x
// 64-bit product against the compiler's 128-bit one.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "block/digits17.h"
#include "block/format_plan.h"
#include "block/number_format.h"
#include "block/recorder.h"
#include "block/value_text.h"

namespace {

const double INF = std::numeric_limits<double>::infinity();

std::string hexBits(double v) {
    uint64_t raw = 0;
    std::memcpy(&raw, &v, sizeof raw);
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(raw));
    return text;
}

// digits17's digits and exponent in the layout of %.16e.
std::string digitsText(double v) {
    char digits[DIGITS17_COUNT];
    int exponent = 0;
    if (!digits17(v, digits, &exponent)) return "<digits17 was not sure>";
    char text[64];
    std::snprintf(text, sizeof text, "%c.%.16se%c%02d", digits[0], digits + 1,
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

std::string printfText(const char* format, double v) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, v);
    if (n < 0 || static_cast<size_t>(n) >= sizeof text) return "<snprintf failed>";
    return text;
}

// The writer's text of v under `format`: the plan's prefix, value text and
// suffix.
std::string writerText(const char* format, double v) {
    std::vector<char> text(format, format + std::strlen(format) + 1);
    const int32_t argument = numberFormatArgument(text.data(), OUTPUT_DOUBLE);
    if (argument != FORMAT_ARG_DOUBLE) return "<the checker refuses the format>";
    FormatPlan plan;
    if (!planNumberFormat(text.data(), OUTPUT_DOUBLE, &plan)) return "<the format has no plan>";
    if (plan.text == TEXT_C_LIBRARY) return "<the block does not make this text>";
    unsigned char element[sizeof v];
    std::memcpy(element, &v, sizeof v);
    static char value[VALUE_TEXT_MAX];
    const int n = valueText(&plan, element, value);
    if (n < 0) return "<value text failed>";
    std::string prefix(plan.prefix.length, '\0');
    writeLiteral(&plan.prefix, prefix.data());
    std::string suffix(plan.suffix.length, '\0');
    writeLiteral(&plan.suffix, suffix.data());
    return prefix + std::string(value, static_cast<size_t>(n)) + suffix;
}

// The formats whose text goes through digits17.
const char* const FORMATS[] = {"%.17g", "%.16e", "%.16E", "%+.17G", "%-30.16e|", "%030.17g"};

// Checks v and -v; returns the number of disagreements (reported).
int disagreements(double v) {
    int failures = 0;
    const std::string want = printfText("%.16e", std::fabs(v));
    const std::string got = digitsText(std::fabs(v));
    if (got != want) {
        ADD_FAILURE() << "digits17 of " << hexBits(v) << ": [" << got << "] snprintf [" << want
                      << "]";
        ++failures;
    }
    for (const double signedValue : {v, -v}) {
        for (const char* format : FORMATS) {
            const std::string block = writerText(format, signedValue);
            const std::string reference = printfText(format, signedValue);
            if (block != reference) {
                ADD_FAILURE() << "format [" << format << "] value " << hexBits(signedValue)
                              << ": block [" << block << "] snprintf [" << reference << "]";
                ++failures;
            }
        }
    }
    return failures;
}

// A value and its two neighbouring doubles.
void addWithNeighbours(std::vector<double>* values, double v) {
    values->push_back(v);
    values->push_back(std::nextafter(v, 0.0));
    values->push_back(std::nextafter(v, INF));
}

// Values at the edges of 17-digit rounding.
std::vector<double> boundaryValues() {
    std::mt19937_64 rng(1717);
    std::vector<double> values;
    // 17 digits followed by a 5: the double nearest that decimal half and
    // its neighbours have an 18th digit of 4999... or 5000....
    for (int x = -323; x <= 308; x += 7) {
        for (int k = 0; k < 4; ++k) {
            std::string text = std::to_string(1 + rng() % 9) + ".";
            for (int d = 0; d < 16; ++d) text += static_cast<char>('0' + rng() % 10);
            text += "5e" + std::to_string(x);
            addWithNeighbours(&values, std::strtod(text.c_str(), nullptr));
        }
    }
    // 9.9999999999999999|5 x 10^x: rounds up to the next power of ten.
    for (int x = -323; x <= 307; ++x) {
        const std::string text = "9.99999999999999995e" + std::to_string(x);
        addWithNeighbours(&values, std::strtod(text.c_str(), nullptr));
    }
    // Exact halves: an odd m < 2^53 over 2^j has 18 digits ending in 5 for
    // some j, a tie that rounds to even.
    for (int j = 1; j <= 12; ++j) {
        for (int k = 0; k < 40; ++k) {
            const uint64_t m = ((uint64_t{1} << 52) + rng() % (uint64_t{1} << 52)) | 1;
            addWithNeighbours(&values, std::ldexp(static_cast<double>(m), -j));
        }
    }
    values.push_back(1000000000000000.25);  // 1.0000000000000002|5e15: to even
    values.push_back(1000000000000000.75);  // 1.0000000000000007|5e15: to even
    values.push_back(4503599627370497.5);   // 4.5035996273704975e15: 17 digits exactly
    // The powers of two, and of ten from the smallest to the largest.
    for (int e = -1074; e <= 1023; ++e) addWithNeighbours(&values, std::ldexp(1.0, e));
    for (int x = -323; x <= 308; ++x) {
        addWithNeighbours(&values, std::strtod(("1e" + std::to_string(x)).c_str(), nullptr));
    }
    // Subnormals, the smallest normal and the largest double.
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(DBL_MIN - std::numeric_limits<double>::denorm_min());
    for (int k = 0; k < 200; ++k) {
        values.push_back(std::ldexp(static_cast<double>(rng() % (uint64_t{1} << 52)), -1074));
        values.push_back(std::ldexp(static_cast<double>(1 + rng() % 1000), -1074));
    }
    addWithNeighbours(&values, DBL_MIN);
    values.push_back(DBL_MAX);
    values.push_back(std::nextafter(DBL_MAX, 0.0));
    values.push_back(0.0);
    return values;
}

TEST(Digits17, AgreesWithSnprintfAtTheEdgesOfRounding) {
    int failures = 0;
    for (double v : boundaryValues()) {
        failures += disagreements(v);
        if (failures >= 20) break;
    }
    EXPECT_EQ(failures, 0);
}

TEST(Digits17, SeededRandomSweepOverEveryBinaryExponent) {
    std::mt19937_64 rng(20261225);
    int failures = 0;
    for (uint64_t field = 0; field < 0x7ff && failures < 20; ++field) {
        for (int k = 0; k < 64; ++k) {
            const uint64_t bits = field << 52 | (rng() & ((uint64_t{1} << 52) - 1));
            double v = 0;
            std::memcpy(&v, &bits, sizeof v);
            failures += disagreements(v);
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(Digits17, SeededRandomSweepOfDigitsAlone) {
    std::mt19937_64 rng(4242);
    int failures = 0;
    for (int k = 0; k < 400000 && failures < 20; ++k) {
        const uint64_t bits = rng() >> 1;  // positive; a NaN or inf field is skipped
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::string want = printfText("%.16e", v);
        const std::string got = digitsText(v);
        if (got != want) {
            ADD_FAILURE() << "digits17 of " << hexBits(v) << ": [" << got << "] snprintf [" << want
                          << "]";
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(Digits17, RefusesWhatHasNoDigits) {
    char digits[DIGITS17_COUNT] = {'x'};
    int exponent = 99;
    for (const double v : {INF, -INF, std::numeric_limits<double>::quiet_NaN(), -1.0, -DBL_MIN}) {
        EXPECT_FALSE(digits17(v, digits, &exponent)) << hexBits(v);
    }
    EXPECT_EQ(digits[0], 'x');
    EXPECT_EQ(exponent, 99);
    EXPECT_EQ(digitsText(-0.0), "0.0000000000000000e+00");
}

TEST(Digits17, PortableProductAgreesWithTheWideOne) {
    __extension__ typedef unsigned __int128 Wide;
    std::mt19937_64 rng(64);
    std::vector<uint64_t> factors = {0,
                                     1,
                                     2,
                                     0xffffffffULL,
                                     0x100000000ULL,
                                     0xffffffffffffffffULL,
                                     0x8000000000000000ULL,
                                     0xffffffff00000000ULL,
                                     0x00000000ffffffffULL};
    for (int k = 0; k < 64; ++k) factors.push_back(rng());
    for (uint64_t a : factors) {
        for (uint64_t b : factors) {
            uint64_t high = 0;
            uint64_t low = 0;
            multiply64Portable(a, b, &high, &low);
            const Wide want = static_cast<Wide>(a) * b;
            EXPECT_EQ(high, static_cast<uint64_t>(want >> 64)) << a << " x " << b;
            EXPECT_EQ(low, static_cast<uint64_t>(want)) << a << " x " << b;
        }
    }
}

}  // namespace
