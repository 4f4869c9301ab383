// SPDX-License-Identifier: MIT
// Conversion of source doubles to the port's data type: rounding halves
// away from zero, saturation, NaN, boolean and single.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/engine/signal_conversion.h"

namespace {

using vornalek::engine::convertSample;

// Copies sizeof(T) bytes out with memcpy, which needs no alignment and breaks no aliasing rule.
// Each type used here fits a double exactly, so the cast loses nothing and results can be compared
// exactly.
template <class T>
double readAs(const unsigned char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return static_cast<double>(value);
}

// The element written for a type id, read back as a double.
double readBack(std::int32_t type, const unsigned char* bytes) {
    // The ids 0 to 7 have their own case. The default serves id 8, the boolean, which is stored as
    // one byte.
    switch (type) {
    case 0: return readAs<double>(bytes);
    case 1: return readAs<float>(bytes);
    case 2: return readAs<std::int8_t>(bytes);
    case 3: return readAs<std::uint8_t>(bytes);
    case 4: return readAs<std::int16_t>(bytes);
    case 5: return readAs<std::uint16_t>(bytes);
    case 6: return readAs<std::int32_t>(bytes);
    case 7: return readAs<std::uint32_t>(bytes);
    default: return readAs<std::uint8_t>(bytes);
    }
}

// One conversion. The expected element is given as a double whatever the type, and is compared
// after reading the stored bytes back.
struct ConversionCase {
    const char* name;
    std::int32_t type;
    double input;
    double expected;  // NaN: expect NaN
};

// Names the case in test output.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, StoresTheConvertedValue) {
    const ConversionCase& c = GetParam();
    // The filler makes a missing write visible: with a zeroed buffer, the cases that expect 0
    // would pass even if nothing were stored.
    unsigned char bytes[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    ASSERT_TRUE(convertSample(c.input, c.type, bytes));
    const double got = readBack(c.type, bytes);
    // NaN is unequal to itself, so it needs its own check.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(got)) << got;
    } else {
        EXPECT_EQ(got, c.expected);
    }
}

const double kNaN = std::nan("");
const double kInf = HUGE_VAL;
// The largest single is 2^128 - 2^104, and the next step up would be 2^128. Halfway between them
// is 2^128 - 2^103; this tie rounds to infinity, while the next double below it rounds to FLT_MAX.
const double kSingleHalfway = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

INSTANTIATE_TEST_SUITE_P(
    Types, ConversionTest,
    testing::Values(
        ConversionCase{"DoubleUnchanged", 0, 0.1, 0.1}, ConversionCase{"DoubleNaN", 0, kNaN, kNaN},
        ConversionCase{"SingleNearest", 1, 0.1, static_cast<double>(0.1f)},
        ConversionCase{"SingleMax", 1, static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)},
        ConversionCase{"SingleBelowHalfway", 1, std::nextafter(kSingleHalfway, 0.0),
                       static_cast<double>(FLT_MAX)},
        ConversionCase{"SingleHalfwayToInfinity", 1, kSingleHalfway, kInf},
        ConversionCase{"SingleNegativeOverflow", 1, -1e39, -kInf},
        ConversionCase{"SingleNaN", 1, kNaN, kNaN}, ConversionCase{"Int8HalfUp", 2, 2.5, 3},
        ConversionCase{"Int8HalfDown", 2, -2.5, -3}, ConversionCase{"Int8BelowHalf", 2, -0.4, 0},
        ConversionCase{"Int8SaturatesHigh", 2, 127.6, 127},
        ConversionCase{"Int8SaturatesLow", 2, -1e9, -128},
        ConversionCase{"Int8Infinity", 2, kInf, 127}, ConversionCase{"Int8NaN", 2, kNaN, 0},
        ConversionCase{"Uint8Negative", 3, -1, 0}, ConversionCase{"Uint8Half", 3, 0.5, 1},
        ConversionCase{"Uint8Saturates", 3, 255.5, 255},
        ConversionCase{"Int16Saturates", 4, -32768.5, -32768},
        ConversionCase{"Uint16Top", 5, 65535.4, 65535},
        ConversionCase{"Int32Top", 6, 2147483647.4, 2147483647},
        ConversionCase{"Int32Saturates", 6, -2147483648.6, -2147483648.0},
        ConversionCase{"Int32Huge", 6, 1e300, 2147483647},
        ConversionCase{"Uint32Top", 7, 4294967295.4, 4294967295.0},
        ConversionCase{"Uint32HalfBelowZero", 7, -0.5, 0},
        ConversionCase{"Uint32NegativeInfinity", 7, -kInf, 0},
        ConversionCase{"BooleanZero", 8, 0, 0}, ConversionCase{"BooleanNegativeZero", 8, -0.0, 0},
        ConversionCase{"BooleanSmall", 8, 0.1, 1}, ConversionCase{"BooleanNegative", 8, -3, 1},
        ConversionCase{"BooleanNaN", 8, kNaN, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// 9 and -1 lie just outside the known ids 0 to 8. The call reports false and leaves the buffer
// alone, so the caller's old bytes survive.
TEST(Conversion, UnknownTypeWritesNothing) {
    unsigned char bytes[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(convertSample(1.0, 9, bytes));
    EXPECT_FALSE(convertSample(1.0, -1, bytes));
    for (unsigned char b : bytes) EXPECT_EQ(b, 7);
}

TEST(Conversion, WritesOnlyTheTypesBytes) {
    unsigned char bytes[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    // -1 as an int16 is 0xFFFF: both bytes are equal, so the checks hold for either byte order.
    ASSERT_TRUE(convertSample(-1.0, 4, bytes));  // int16: two bytes
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    // A wider write would run into the element that follows in a packed signal.
    for (int i = 2; i < 8; ++i) EXPECT_EQ(bytes[i], 7);
}

}  // namespace
