// SPDX-License-Identifier: MIT
// Input tables (--input FILE): the rows read from well-formed files and
// the line and message of each refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/literal/input_files.h"

namespace vornalek::cli {
namespace {

// Feeds text through string streams to readInputCsv and checks either the table it returns or the
// InputFileError it throws. Three parameterised suites cover the rows read, the number of a
// skipped line of column names, and the exact line and wording of each refusal. Times and values
// come back as two flat vectors, so they are compared with sameDoubles, which can tell signed
// zeros apart and match NaNs. The last tests deal with size: a line without end, a row of 2^20
// channels, and the layout of the values.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// Plain vector equality would not do here: NaN is unequal to itself, and -0.0 equals 0.0. Any NaN
// matches any other NaN, whatever its sign, while zeros must agree in sign.
bool sameDoubles(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The sign test matters for the "-0" and "-1e-400" inputs: -0.0 == 0.0 is true, but their
        // sign bits differ, so a lost minus sign is reported.
        bool same = std::isnan(a[i]) ? std::isnan(b[i])
                                     : a[i] == b[i] && std::signbit(a[i]) == std::signbit(b[i]);
        if (!same) return false;
    }
    return true;
}

// The values hold the rows one after another without the times, so their count is the number of
// rows times channels. Two rows of two channels give {1, 2, 3, 4}.
struct TableCase {
    const char* name;
    std::string text;
    std::size_t channels;
    std::vector<double> times;
    std::vector<double> values;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class InputCsv : public ::testing::TestWithParam<TableCase> {};

// The channel count is given by the caller and not found from the file, which is why an empty file
// must still report the 3 channels asked for.
TEST_P(InputCsv, ReadsRowsInOrder) {
    const TableCase& c = GetParam();
    std::istringstream in(c.text);
    InputTable table = readInputCsv(in, c.channels);
    EXPECT_EQ(table.channels, c.channels);
    EXPECT_TRUE(sameDoubles(table.times, c.times));
    EXPECT_TRUE(sameDoubles(table.values, c.values));
}

// The mark's bytes stand in a literal of their own because a hex escape takes every hex digit that
// follows, so "\xBF0" would be read as one escape. In the last case both lines have exactly 512
// bytes without the newline, the limit for two columns: 2 + 509 + 1 and 509 + 3. A number too
// small for a double becomes a zero of its sign, unlike 1e400, which is refused.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, InputCsv,
    ::testing::Values(
        TableCase{"two channels", "0,1,2\n0.5,3,4\n", 2, {0, 0.5}, {1, 2, 3, 4}},
        TableCase{"no final newline", "0,1\n1,2", 1, {0, 1}, {1, 2}},
        TableCase{"blank lines", "\n0,1\n\n  \t\n1,2\n\n", 1, {0, 1}, {1, 2}},
        TableCase{"CRLF lines", "0,1\r\n1,2\r\n", 1, {0, 1}, {1, 2}},
        TableCase{"blanks around fields", " 0 ,\t1 , 2\t\n", 2, {0}, {1, 2}},
        TableCase{"special values",
                  "0,inf\n1,-INF\n2,NaN\n3,+Inf\n4,Infinity\n5,-0",
                  1,
                  {0, 1, 2, 3, 4, 5},
                  {kInf, -kInf, kNaN, kInf, kInf, -0.0}},
        TableCase{"number forms", "0,1e-3,2E+2,.5,5.,+7", 5, {0}, {1e-3, 200, 0.5, 5, 7}},
        TableCase{"below the least subnormal", "0,1e-400,-1e-400", 2, {0}, {0, -0.0}},
        TableCase{"comment lines", "# t,u\n0,1\n  # 1,2\n1,3", 1, {0, 1}, {1, 3}},
        TableCase{"equal times", "1,1\n1,2\n1,3", 1, {1, 1, 1}, {1, 2, 3}},
        TableCase{"infinite times", "-inf,1\n0,2\ninf,3", 1, {-kInf, 0, kInf}, {1, 2, 3}},
        TableCase{"time only", "0\n1\n", 0, {0, 1}, {}}, TableCase{"empty file", "", 3, {}, {}},
        TableCase{"only blank lines", "\n\n \n", 1, {}, {}},
        TableCase{"semicolons", "0;1;2\n0.5; 3 ;4\n", 2, {0, 0.5}, {1, 2, 3, 4}},
        TableCase{"tabs", "0\t1\t2\n0.5\t3\t4\n", 2, {0, 0.5}, {1, 2, 3, 4}},
        TableCase{"blanks", "  0   1 \t 2\n0.5 3 4  \n", 2, {0, 0.5}, {1, 2, 3, 4}},
        TableCase{"byte-order mark",
                  "\xEF\xBB\xBF"
                  "0,1\n1,2\n",
                  1,
                  {0, 1},
                  {1, 2}},
        TableCase{"column names", "t,u0,u1\n0,1,2\n", 2, {0}, {1, 2}},
        TableCase{"column names after a mark",
                  "\xEF\xBB\xBF"
                  "time;level\n0;1\n",
                  1,
                  {0},
                  {1}},
        TableCase{"only column names", "t u0\n", 1, {}, {}},
        TableCase{"blanks after commas", "0, 1, 2\n1, 3, 4\n", 2, {0, 1}, {1, 2, 3, 4}},
        TableCase{"column names separated by semicolons", "t;u0;u1\n0;1;2\n", 2, {0}, {1, 2}},
        TableCase{"lines as long as allowed",
                  "0," + std::string(509, ' ') + "1\n" + std::string(509, ' ') + "1,2",
                  1,
                  {0, 1},
                  {1, 2}}));

// The headerLine is 0 when the first row is data; otherwise it counts from 1 and includes blank
// and comment lines, so "\n\nt,u" gives 3.
struct HeaderCase {
    const char* name;
    std::string text;
    std::size_t headerLine;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class InputCsvHeader : public ::testing::TestWithParam<HeaderCase> {};

// The channel count is fixed at 1, so each text here needs two columns by its real separator.
TEST_P(InputCsvHeader, TellsWhichLineWasSkipped) {
    std::istringstream in(GetParam().text);
    EXPECT_EQ(readInputCsv(in, 1).headerLine, GetParam().headerLine);
}

// In the last two cases, a split at blanks would also give two fields, "time,channel" and "0", and
// the number would make the line look like data. The comma or semicolon has to win for the line to
// count as column names.
INSTANTIATE_TEST_SUITE_P(
    Headers, InputCsvHeader,
    ::testing::Values(HeaderCase{"none", "0,1\n", 0}, HeaderCase{"first line", "t,u\n0,1\n", 1},
                      HeaderCase{"after blank lines", "\n\nt,u\n0,1\n", 3},
                      HeaderCase{"after a comment", "# x\nt,u\n0,1\n", 2},
                      // The blank in a name splits it into two fields
                      // too, one of them a number.
                      HeaderCase{"names with a blank, by commas", "time,channel 0\n0,1\n", 1},
                      HeaderCase{"names with a blank, by semicolons", "time;channel 0\n0;1\n", 1}));

// The line is kept apart from the message although the message names it too, because the error
// offers both and they must agree.
struct RefusalCase {
    const char* name;
    std::string text;
    std::size_t channels;
    std::size_t line;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class InputCsvRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Checks the full text, so a change of wording in the reader has to be repeated in the table
// below.
TEST_P(InputCsvRefusal, NamesTheLine) {
    const RefusalCase& c = GetParam();
    std::istringstream in(c.text);
    try {
        readInputCsv(in, c.channels);
        // Reached only if the reader accepts the text. FAIL records the failure and returns from
        // the test, so it does not pass through the catch below.
        FAIL() << "no error";
    } catch (const InputFileError& e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// The quoted field is cut at 40 characters, counted after escaping: ten bytes 0x80 shown as "\x80"
// fill it, as do "1," and 38 fives. The NUL case passes its length, 6, since a string built from
// the bare literal would end at the NUL; the octal escape stops after three digits, so the 2 is a
// character of its own. A NaN time needs its own refusal because comparing it with the previous
// time is false either way. Equal times are accepted, so only a step back is an error.
INSTANTIATE_TEST_SUITE_P(
    Malformed, InputCsvRefusal,
    ::testing::Values(
        RefusalCase{"too many columns", "0,1\n1,2,3\n", 1, 2,
                    "line 2: expected 2 columns (time and 1 channel), found 3"},
        RefusalCase{"too few columns", "0\n", 2, 1,
                    "line 1: expected 3 columns (time and 2 channels), found 1"},
        RefusalCase{"time only expected", "0,1\n", 0, 1,
                    "line 1: expected 1 column (time), found 2"},
        RefusalCase{"trailing comma", "0,1,\n", 1, 1,
                    "line 1: expected 2 columns (time and 1 channel), found 3"},
        RefusalCase{"word", "0,abc\n", 1, 1, "line 1: expected a number in column 2, found 'abc'"},
        RefusalCase{"empty field", "0,,2\n", 2, 1,
                    "line 1: expected a number in column 2, found nothing"},
        RefusalCase{"empty time", ",1\n", 1, 1,
                    "line 1: expected a number in column 1, found nothing"},
        RefusalCase{"bad time", "x,1\n", 1, 1, "line 1: expected a number in column 1, found 'x'"},
        RefusalCase{"two points", "0,1.2.3", 1, 1,
                    "line 1: expected a number in column 2, found '1.2.3'"},
        RefusalCase{"hexadecimal", "0,0x10", 1, 1,
                    "line 1: expected a number in column 2, found '0x10'"},
        RefusalCase{"bare exponent", "0,1e", 1, 1,
                    "line 1: expected a number in column 2, found '1e'"},
        RefusalCase{"two numbers", "0,1 2", 1, 1,
                    "line 1: expected a number in column 2, found '1 2'"},
        RefusalCase{"beyond the doubles", "0,1e400", 1, 1,
                    "line 1: expected a number in column 2, found '1e400', which is beyond the "
                    "largest double"},
        RefusalCase{"below the doubles", "-1e400,1", 1, 1,
                    "line 1: expected a number in column 1, found '-1e400', which is beyond the "
                    "largest double"},
        RefusalCase{"two signs", "0,--1", 1, 1,
                    "line 1: expected a number in column 2, found '--1'"},
        RefusalCase{"nan payload", "0,nan(1)", 1, 1,
                    "line 1: expected a number in column 2, found 'nan(1)'"},
        RefusalCase{"decimal comma", "0,1;5", 1, 1,
                    "line 1: expected a number in column 1, found '0,1', a number with a decimal "
                    "comma: write the decimal point, 0.1"},
        RefusalCase{"decimal comma between semicolons", "0;1,5;2\n0.5;3;4\n", 2, 1,
                    "line 1: expected a number in column 2, found '1,5', a number with a decimal "
                    "comma: write the decimal point, 1.5"},
        RefusalCase{"decimal comma after column names", "t;u1;u2\n0;1,5;2\n", 2, 2,
                    "line 2: expected a number in column 2, found '1,5', a number with a decimal "
                    "comma: write the decimal point, 1.5"},
        RefusalCase{"decimal comma between blanks", "0 1,5 2\n", 2, 1,
                    "line 1: expected a number in column 2, found '1,5', a number with a decimal "
                    "comma: write the decimal point, 1.5"},
        RefusalCase{"decimal commas only, between blanks", "0,5 1,5\n", 1, 1,
                    "line 1: expected a number in column 1, found '0,5', a number with a decimal "
                    "comma: write the decimal point, 0.5"},
        RefusalCase{"long decimal comma number", "0;1," + std::string(50, '5') + "\n", 1, 1,
                    "line 1: expected a number in column 2, found '1," + std::string(38, '5') +
                        "...', a number with a decimal comma: write the decimal point, 1." +
                        std::string(38, '5') + "..."},
        RefusalCase{"column names of another count", "t,u\n0,1,2\n", 2, 1,
                    "line 1: expected 3 columns (time and 2 channels), found 2"},
        RefusalCase{"column names of another separator", "t;u\n0,1\n", 1, 2,
                    "line 2: expected 2 columns (time and 1 channel), found 1; the line is "
                    "separated by commas, line 1 by semicolons"},
        RefusalCase{
            "long field", "0," + std::string(50, 'x'), 1, 1,
            "line 1: expected a number in column 2, found '" + std::string(40, 'x') + "...'"},
        RefusalCase{"NUL byte in a field", std::string("0,1\0002\n", 6), 1, 1,
                    "line 1: expected a number in column 2, found '1\\x002'"},
        RefusalCase{"binary field", "0,\x01\xff\xc3\xa9", 1, 1,
                    "line 1: expected a number in column 2, found '\\x01\\xff\\xc3\\xa9'"},
        RefusalCase{"long binary field", "0," + std::string(50, '\x80'), 1, 1,
                    "line 1: expected a number in column 2, found '\\x80\\x80\\x80\\x80\\x80"
                    "\\x80\\x80\\x80\\x80\\x80...'"},
        RefusalCase{"separator of the first row holds", "0;1\n1,2\n", 1, 2,
                    "line 2: expected 2 columns (time and 1 channel), found 1; the line is "
                    "separated by commas, line 1 by semicolons"},
        RefusalCase{"a line with a number is data", "0,u\n", 1, 1,
                    "line 1: expected a number in column 2, found 'u'"},
        RefusalCase{"column names only on the first line", "0,1\nt,u\n", 1, 2,
                    "line 2: expected a number in column 1, found 't'"},
        RefusalCase{"blanks then fewer columns", "0 1 2\n1 2\n", 2, 2,
                    "line 2: expected 3 columns (time and 2 channels), found 2"},
        RefusalCase{"time goes back", "1,1\n0.5,2", 1, 2,
                    "line 2: time 0.5 is before the previous row's time 1"},
        RefusalCase{"line count includes blank lines", "\n\n1,1\n\n0,2", 1, 5,
                    "line 5: time 0 is before the previous row's time 1"},
        RefusalCase{"time after inf", "inf,1\n1e300,2", 1, 2,
                    "line 2: time 1e+300 is before the previous row's time Inf"},
        RefusalCase{"NaN time", "nan,1", 1, 1,
                    "line 1: the time is NaN; rows must be in time order"},
        RefusalCase{"NaN time later", "0,1\n-nan,1", 1, 2,
                    "line 2: the time is NaN; rows must be in time order"},
        RefusalCase{"line longer than allowed", "0,1\n0," + std::string(510, ' ') + "12\n", 1, 2,
                    "line 2: the line is longer than 512 bytes, the limit for 2 columns (time and "
                    "1 channel)"},
        RefusalCase{"blank line longer than allowed", std::string(257, ' '), 0, 1,
                    "line 1: the line is longer than 256 bytes, the limit for 1 column (time)"}));

// A stream without end: the digit '0' forever, as /dev/zero gives NULs.
class EndlessDigits : public std::streambuf {
public:
    EndlessDigits() { setg(chunk_, chunk_, chunk_ + sizeof chunk_); }

private:
    // Refills the whole buffer and does not report an end of file, so a reader that waits for a
    // newline or the end would never finish.
    int_type underflow() override {
        std::fill(std::begin(chunk_), std::end(chunk_), '0');
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        // Returns the current character without moving past it, as the streambuf contract asks;
        // to_int_type keeps a character from being mistaken for the end-of-file value.
        return traits_type::to_int_type(chunk_[0]);
    }
    char chunk_[4096] = {};
};

// The stream holds neither a newline nor an end, so the length must be checked while the line is
// being read and not after it. With 3 channels there are 4 columns, and 4 times 256 bytes gives
// the 1024 in the message.
TEST(InputCsvLimits, AnEndlessLineIsRefusedOnceTooLong) {
    EndlessDigits digits;
    std::istream in(&digits);
    try {
        readInputCsv(in, 3);
        FAIL() << "no error";
    } catch (const InputFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "line 1: the line is longer than 1024 bytes, the limit for 4 columns (time and 3 "
                  "channels)");
    }
}

// Each channel takes 25 bytes with its comma, so the line is about 26 million bytes long. That
// stays far below 256 bytes a column, the rate the limits in the other tests follow, so a long
// line is accepted when its many columns account for it.
TEST(InputCsvLimits, TheLargestPortWidthFits) {
    // 2^20 channels of "-1.2345678901234567e-308" each.
    const std::size_t channels = std::size_t{1} << 20;
    // The time is the single digit 0; the loop adds a comma in front of each value, so the line
    // has no trailing comma that would count as one more column.
    std::string line = "0";
    for (std::size_t c = 0; c < channels; ++c) line += ",-1.2345678901234567e-308";
    std::istringstream in(line);
    const InputTable table = readInputCsv(in, channels);
    // Checks the count alone: one row, so the number of values equals the number of channels.
    EXPECT_EQ(table.values.size(), channels);
}

// Channel c of row r is found at r * channels + c. The input numbers its values in reading order,
// so row 1, channel 2 is index 5 and must hold 6.
TEST(InputCsvValues, AreRowMajor) {
    std::istringstream in("0,1,2,3\n1,4,5,6\n");
    InputTable table = readInputCsv(in, 3);
    // An ASSERT and not an EXPECT, because the loops below index six elements and would read past
    // the end of a shorter vector.
    ASSERT_EQ(table.values.size(), 6u);
    for (std::size_t r = 0; r < 2; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_EQ(table.values[r * table.channels + c], static_cast<double>(r * 3 + c + 1));
        }
    }
}

}  // namespace
}  // namespace vornalek::cli
