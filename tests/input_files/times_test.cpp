// SPDX-License-Identifier: MIT
// Hit-time files (--times FILE): the times read, in the order given, and
// the line and message of each refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/literal/input_files.h"

namespace vornalek::cli {
namespace {

// Feeds short texts to readTimes through string streams and checks either the doubles that come
// back or the InputFileError thrown. Two tables drive most of the checks: well-formed texts are
// compared element by element, malformed ones by line number and full message. Plain tests cover
// the header line and the limits on line length and number of times. Lines are counted from 1,
// with blank and comment lines included.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct TimesCase {
    const char* name;
    std::string text;
    std::vector<double> times;  // NaN written as a NaN
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimesCase.
void PrintTo(const TimesCase& c, std::ostream* os) { *os << c.name; }

class TimesFile : public ::testing::TestWithParam<TimesCase> {};

TEST_P(TimesFile, ReadsTimesInOrder) {
    const TimesCase& c = GetParam();
    std::istringstream in(c.text);
    std::vector<double> times = readTimes(in);
    // Fatal, because the loop indexes both vectors by the size of one.
    ASSERT_EQ(times.size(), c.times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        // A NaN is unequal to itself, so EXPECT_EQ would fail even on a correct result.
        if (std::isnan(c.times[i])) {
            EXPECT_TRUE(std::isnan(times[i])) << "time " << i;
        } else {
            EXPECT_EQ(times[i], c.times[i]) << "time " << i;
            // 0.0 == -0.0 holds, so the comparison above would let a lost minus sign through.
            EXPECT_EQ(std::signbit(times[i]), std::signbit(c.times[i])) << "time " << i;
        }
    }
}

// Without a name generator GoogleTest numbers the cases, so their names may contain blanks.
// Underflow is accepted, 1e-400 being read as 0, whereas the overflowing 1e400 is among the
// refusals.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, TimesFile,
    ::testing::Values(
        TimesCase{"order kept", "0\n0.5\n0.25\n0.25\n", {0, 0.5, 0.25, 0.25}},
        TimesCase{"special values", "nan\nInf\n-INF\n-0\n", {std::nan(""), kInf, -kInf, -0.0}},
        TimesCase{"blank lines and blanks", "\n  1e-3 \n\t\n2\r\n", {1e-3, 2}},
        TimesCase{"no final newline", "1\n2", {1, 2}}, TimesCase{"empty file", "", {}},
        TimesCase{"comment lines", "# hits\n1\n  # none here\n2\n", {1, 2}},
        TimesCase{"below the least subnormal", "1e-400\n", {0}}));

// A first line that names the column, as an input table's may, is skipped
// and its line given; a first line that is no number is refused unless it
// begins with a letter.
TEST(TimesFileHeader, AColumnNameIsSkippedAndTold) {
    struct Case {
        std::string text;
        std::size_t headerLine;
        std::vector<double> times;
    };
    for (const Case& c : {Case{"t\n1\n", 1, {1}}, Case{"\n# x\nhit time\n2\n", 3, {2}},
                          Case{"u0\n", 1, {}}, Case{"1\n2\n", 0, {1, 2}}}) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        std::size_t headerLine = 0;
        EXPECT_EQ(readTimes(in, SIZE_MAX, &headerLine), c.times);
        EXPECT_EQ(headerLine, c.headerLine);
    }
}

struct TimesRefusal {
    const char* name;
    std::string text;
    std::size_t line;
    std::string message;
};

void PrintTo(const TimesRefusal& c, std::ostream* os) { *os << c.name; }

class TimesFileRefusal : public ::testing::TestWithParam<TimesRefusal> {};

TEST_P(TimesFileRefusal, NamesTheLine) {
    const TimesRefusal& c = GetParam();
    std::istringstream in(c.text);
    try {
        readTimes(in);
        // By default FAIL returns from the test and does not throw, so the handler below is not
        // involved.
        FAIL() << "no error";
    } catch (const InputFileError& e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// The overlong line holds 256 blanks and a digit, 257 bytes in all, one more than allowed.
INSTANTIATE_TEST_SUITE_P(
    Malformed, TimesFileRefusal,
    ::testing::Values(
        TimesRefusal{"word", "0\nabc\n", 2, "line 2: expected a number, found 'abc'"},
        // One column: a comma separates nothing, so it is named as a decimal comma.
        TimesRefusal{"two columns", "1,2\n", 1,
                     "line 1: expected a number, found '1,2', a number with a decimal comma: "
                     "write the decimal point, 1.2"},
        TimesRefusal{"two numbers", "1 2\n", 1, "line 1: expected a number, found '1 2'"},
        TimesRefusal{"after blank lines", "\n\n1x\n", 3, "line 3: expected a number, found '1x'"},
        TimesRefusal{"sign alone", "-\n", 1, "line 1: expected a number, found '-'"},
        TimesRefusal{"a name after the first line", "0\nt\n", 2,
                     "line 2: expected a number, found 't'"},
        TimesRefusal{"decimal comma", "0,5\n", 1,
                     "line 1: expected a number, found '0,5', a number with a decimal comma: "
                     "write the decimal point, 0.5"},
        TimesRefusal{"beyond the doubles", "1e400\n", 1,
                     "line 1: expected a number, found '1e400', which is beyond the largest "
                     "double"},
        TimesRefusal{"line longer than allowed", "1\n" + std::string(256, ' ') + "2\n", 2,
                     "line 2: the line is longer than 256 bytes, the limit for one hit time"}));

TEST(TimesFileLimits, TimesBeyondTheLimitAreRefusedAtTheFirst) {
    std::istringstream in("1\n2\n\n3\n4\n5\n");
    try {
        readTimes(in, 3);
        FAIL() << "no error";
    } catch (const InputFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "line 5: more than 3 hit times: at most 3 sample hits are allowed");
    }
}

TEST(TimesFileLimits, AsManyTimesAsAllowedAreRead) {
    // The blank line after the third time must not count as a fourth.
    std::istringstream in("1\n2\n3\n\n");
    EXPECT_EQ(readTimes(in, 3), (std::vector<double>{1, 2, 3}));
    // 255 blanks and one digit make 256 bytes, the longest line accepted.
    std::istringstream longest(std::string(255, ' ') + "7");
    EXPECT_EQ(readTimes(longest), (std::vector<double>{7}));
}

}  // namespace
}  // namespace vornalek::cli
