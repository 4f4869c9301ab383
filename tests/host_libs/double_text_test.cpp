// SPDX-License-Identifier: MIT
// The host's shortest texts of numbers, as the bench's messages and array
// descriptions show them.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "host/common/double_text.h"

namespace {

// Checks two number formatters against one table, each row giving a double and the exact text
// expected from either. The two agree on most rows but differ in how they spell infinities and
// NaN, and on some large whole numbers: 2e8 is 2e+08 in one and 200000000 in the other, while 1e16
// is 1e+16 in both. A last test passes floats directly.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TextCase {
    double value;
    const char* shortest;  // shortestText
    const char* time;      // shortestTimeText
};

class DoubleText : public testing::TestWithParam<TextCase> {};

TEST_P(DoubleText, IsTheShortestTextThatReadsBack) {
    const TextCase& c = GetParam();
    // Comparing texts lets the table cover -0.0, which equals 0.0 as a number, and NaN, which
    // equals nothing.
    EXPECT_EQ(vornalek::shortestText(c.value), c.shortest);
    EXPECT_EQ(vornalek::shortestTimeText(c.value), c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DoubleText,
    testing::Values(TextCase{0.0, "0", "0"}, TextCase{-0.0, "-0", "-0"},
                    TextCase{1.5, "1.5", "1.5"}, TextCase{10, "10", "10"},
                    TextCase{100, "100", "100"}, TextCase{20000, "20000", "20000"},
                    TextCase{1e16, "1e+16", "1e+16"}, TextCase{0.0001, "1e-04", "1e-04"},
                    TextCase{1e-7, "1e-07", "1e-07"}, TextCase{0.1, "0.1", "0.1"},
                    TextCase{1.0 / 3, "0.3333333333333333", "0.3333333333333333"},
                    TextCase{123456789, "123456789", "123456789"},
                    TextCase{2e8, "2e+08", "200000000"},
                    TextCase{-3e15, "-3e+15", "-3000000000000000"}, TextCase{kInf, "Inf", "inf"},
                    TextCase{-kInf, "-Inf", "-inf"}, TextCase{kNaN, "NaN", "nan"}));

TEST(SingleText, IsTheShortestTextOfTheSingle) {
    // Widened to double, 0.1f is about 0.10000000149, so "0.1" is enough only when the text has to
    // read back as a float.
    EXPECT_EQ(vornalek::shortestText(0.1f), "0.1");
    EXPECT_EQ(vornalek::shortestText(16777216.0f), "16777216");
    EXPECT_EQ(vornalek::shortestText(-std::numeric_limits<float>::infinity()), "-Inf");
}

}  // namespace
