// SPDX-License-Identifier: MIT
// Malformed literals: the column and the expected text of each error, and
// that a failed parse leaves no array behind.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "host/literal/literal.h"
#include "host/mx/call_scope.h"

namespace vornalek::cli {
namespace {

// Parses literals that must be refused and checks the LiteralError thrown: its column, its
// expected text and the message made of both. Each case also compares the number of live arrays
// before and after, since arrays made before the error must be released while the exception
// unwinds. The tables group the cases by the part of the syntax that fails, and a separate test
// lowers the data limit to 4000 bytes so that small literals can reach it.
struct ErrorCase {
    std::string text;
    // Counted from 1; when the text ends too early, it is one past the last character.
    std::size_t column;
    std::string expected;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << "literal " << c.text; }

class MalformedLiteral : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MalformedLiteral, ReportsColumnAndExpectation) {
    const ErrorCase& c = GetParam();
    // Taken per case, so arrays that were already live do not matter.
    std::size_t liveBefore = mxHostLiveArrays();
    try {
        parseLiteral(c.text);
        FAIL() << "no error for " << c.text;
    } catch (const LiteralError& e) {
        // These checks are not fatal, so the count of live arrays is still compared when a column
        // or text is wrong.
        EXPECT_EQ(e.column(), c.column);
        EXPECT_EQ(e.expected(), c.expected);
        EXPECT_EQ(std::string(e.what()),
                  "at column " + std::to_string(c.column) + ": expected " + c.expected);
    }
    EXPECT_EQ(mxHostLiveArrays(), liveBefore);
}

// A smaller data limit for one literal refuses a range, and the arrays
// around it, by their size before any element is made; a bracket is
// refused at the entry that takes it past the limit.
TEST(LiteralDataLimit, CountsRangesAndArraysTogether) {
    // 500 doubles of 8 bytes are exactly 4000, so the limit itself is allowed. The temporary
    // pointer lives until the end of the statement, which keeps get() valid.
    EXPECT_EQ(mxGetNumberOfElements(parseLiteral("[1:500]", 4000).get()), 500u);
    // The column is that of the value that goes past the limit. 1:501 needs 4008 bytes alone; in
    // the bracket of three rows the first two use all 4000, so the 7 is refused for its size
    // before its row is found too short. One imaginary entry makes the elements complex at 16
    // bytes each, so 251 of them need 4016. In the last case 400 + 50 elements fit and the next 51
    // bring the total to 4008.
    const std::pair<const char*, std::size_t> refused[] = {{"[1:501]", 2},
                                                           {"[1:0.5:300]", 2},
                                                           {"{zeros(20, 24), 1:19}", 17},
                                                           {"{1:400, ones(1, 101)}", 9},
                                                           {"[1:300, 1:300]", 9},
                                                           {"[1:250; 1:250; 7]", 16},
                                                           {"[1i 1:250]", 5},
                                                           {"{ones(1, 400), [1:50 1:51]}", 22}};
    for (const auto& [text, column] : refused) {
        std::size_t liveBefore = mxHostLiveArrays();
        try {
            parseLiteral(text, 4000);
            // Unlike FAIL, this does not leave the function, so the remaining literals are still
            // tried.
            ADD_FAILURE() << "no error for " << text;
        } catch (const LiteralError& e) {
            EXPECT_EQ(e.column(), column) << text;
            EXPECT_EQ(e.expected(), "at most 4000 bytes of data in one literal") << text;
        }
        EXPECT_EQ(mxHostLiveArrays(), liveBefore) << text;
    }
}

// Text left over after a complete value is reported where it starts, as "end of text": "1.5.3"
// reads 1.5 and stops at column 4. A missing operand is reported where it should begin, and a bad
// range bound at the bound, but a range with too many elements at its start. The 268435455
// elements are the most that fit in 2147483647 bytes at 8 bytes each. Names are case-sensitive, so
// INF is refused.
INSTANTIATE_TEST_SUITE_P(
    Values, MalformedLiteral,
    ::testing::Values(
        ErrorCase{"", 1, "a value"}, ErrorCase{"   ", 4, "a value"}, ErrorCase{"@", 1, "a value"},
        ErrorCase{"[1 2]\n", 6, "end of text"},  // a literal is one line
        ErrorCase{"[1\n2]", 3, "',', ';' or ']'"}, ErrorCase{"\"abc\"", 1, "a value"},
        ErrorCase{"foo", 1, "a value, not 'foo'"}, ErrorCase{"INF", 1, "a value, not 'INF'"},
        ErrorCase{"2 3", 3, "end of text"}, ErrorCase{"2,", 2, "end of text"},
        ErrorCase{"1if", 2, "end of text"}, ErrorCase{"1+", 3, "a number"},
        ErrorCase{"(1", 3, "')'"}, ErrorCase{"2*", 3, "a number"},
        ErrorCase{"2^'a'", 3, "a number"}, ErrorCase{"1:", 3, "a number"},
        ErrorCase{"1:2i", 3, "a real finite range bound"},
        ErrorCase{"[0:Inf]", 4, "a real finite range bound"},
        ErrorCase{"[1:NaN:2]", 4, "a real finite range bound"},
        ErrorCase{"1:1e300", 1, "a range of at most 268435455 elements"},
        ErrorCase{"2 * int8(1)", 5, "a number"}, ErrorCase{"i", 1, "a value, not 'i'"},
        ErrorCase{"1.5.3", 4, "end of text"}, ErrorCase{"true(2)", 5, "end of text"},
        ErrorCase{"[1 2]'", 6, "end of text"}, ErrorCase{"-'a'", 2, "a number"},
        ErrorCase{"-true", 2, "a number"}, ErrorCase{"1e", 3, "digits in the exponent"},
        ErrorCase{"1e+", 4, "digits in the exponent"},
        ErrorCase{"[1E-]", 5, "digits in the exponent"}));

// The first row sets the width. A later row of another length is reported at its first element,
// not where it ends: column 7 in "[1 2; 3]". Brackets take numbers only, so a nested bracket, a
// call or a logical is refused at its first character.
INSTANTIATE_TEST_SUITE_P(
    Matrices, MalformedLiteral,
    ::testing::Values(ErrorCase{"[0, 10", 7, "']'"}, ErrorCase{"[", 2, "']'"},
                      ErrorCase{"[1,", 4, "']'"}, ErrorCase{"[1 2; 3]", 7, "a row of 2 elements"},
                      ErrorCase{"[1; 2 3]", 5, "a row of 1 element"},
                      ErrorCase{"[1 2; 3 4; 5]", 12, "a row of 2 elements"},
                      ErrorCase{"[1 2)", 5, "',', ';' or ']'"},
                      ErrorCase{"[1 }", 4, "',', ';' or ']'"},
                      ErrorCase{"[1'a']", 3, "',', ';' or ']'"},
                      ErrorCase{"[1.5.3]", 5, "',', ';' or ']'"}, ErrorCase{"[,1]", 2, "a number"},
                      ErrorCase{"[1,,2]", 4, "a number"}, ErrorCase{"[1 'a']", 4, "a number"},
                      ErrorCase{"[true]", 2, "a number"}, ErrorCase{"[1 x]", 4, "a number"},
                      ErrorCase{"[[1]]", 2, "a number"}, ErrorCase{"[zeros(1)]", 2, "a number"},
                      ErrorCase{"[- 'a']", 4, "a number"}));

// A doubled quote stands for a quote inside the text, so "'ab''" is still open at its end. A line
// break also ends the search for the closing quote. Columns count characters, so a two-byte
// character moves the column by one, and an invalid sequence is reported where it begins.
INSTANTIATE_TEST_SUITE_P(
    Text, MalformedLiteral,
    ::testing::Values(ErrorCase{"'abc", 5, "a closing quote"},
                      ErrorCase{"'ab''", 6, "a closing quote"},
                      ErrorCase{"'", 2, "a closing quote"},
                      ErrorCase{"'a\nb'", 3, "a closing quote"},
                      ErrorCase{"'\xC3\xA9", 3, "a closing quote"},  // columns count characters
                      ErrorCase{"'\xC3\xA9' x", 5, "end of text"},
                      ErrorCase{"'\xFF'", 2, "UTF-8 text"}, ErrorCase{"'a\xC3'", 3, "UTF-8 text"},
                      ErrorCase{"'\xC0\xAF'", 2, "UTF-8 text"},          // overlong
                      ErrorCase{"'\xED\xA0\x80'", 2, "UTF-8 text"},      // a surrogate
                      ErrorCase{"'\xF4\x90\x80\x80'", 2, "UTF-8 text"},  // beyond U+10FFFF
                      ErrorCase{"\xC3\xA9", 1, "a value"}));

// Once a function has all the arguments it can take, only ')' is expected, so the second comma of
// "zeros(1, 2, 3)" is the error. After the first argument of zeros a comma is still possible, and
// the message names both.
INSTANTIATE_TEST_SUITE_P(
    Calls, MalformedLiteral,
    ::testing::Values(ErrorCase{"zeros", 6, "'('"}, ErrorCase{"int8 1", 6, "'('"},
                      ErrorCase{"zeros(2", 8, "')'"}, ErrorCase{"zeros(2 3)", 9, "',' or ')'"},
                      ErrorCase{"zeros(1, 2, 3)", 11, "')'"}, ErrorCase{"zeros(1,)", 9, "a value"},
                      ErrorCase{"int8()", 6, "a value"}, ErrorCase{"int8(1, 2)", 7, "')'"},
                      ErrorCase{"complex()", 9, "a value"}, ErrorCase{"sparse(1, 2, 3)", 12, "')'"},
                      ErrorCase{"int8(foo)", 6, "a value, not 'foo'"}));

// Each size is checked alone first, so 3e9 is refused even beside a 0. An array too large by
// itself is reported at its start, and a total too large at the value that passes it. zeros(16383)
// takes 2147221512 bytes and leaves 262135, just short of the 262144 for 32768 doubles. The
// argument of int8 counts together with its result. An all-zero sparse array still needs an index
// entry for each column and one more.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MalformedLiteral,
    ::testing::Values(ErrorCase{"zeros(-1, 2)", 7, "a non-negative whole number"},
                      ErrorCase{"zeros(2, -1)", 10, "a non-negative whole number"},
                      ErrorCase{"zeros(1.5)", 7, "a non-negative whole number"},
                      ErrorCase{"zeros(NaN)", 7, "a non-negative whole number"},
                      ErrorCase{"ones(Inf)", 6, "a non-negative whole number"},
                      ErrorCase{"zeros('a')", 7, "a non-negative whole number"},
                      ErrorCase{"zeros([1 2])", 7, "a non-negative whole number"},
                      ErrorCase{"zeros([])", 7, "a non-negative whole number"},
                      ErrorCase{"ones(2, complex(1, 0))", 9, "a non-negative whole number"},
                      ErrorCase{"zeros(sparse(1))", 7, "a non-negative whole number"},
                      ErrorCase{"zeros({1})", 7, "a non-negative whole number"},
                      ErrorCase{"zeros(3e9, 0)", 7, "a size of at most 2147483647"},
                      ErrorCase{"zeros(2147483648)", 7, "a size of at most 2147483647"},
                      ErrorCase{"zeros(100000, 100000)", 1, "an array of at most 2147483647 bytes"},
                      ErrorCase{"ones(268435456, 1)", 1, "an array of at most 2147483647 bytes"},
                      ErrorCase{"sparse(1, -1)", 11, "a non-negative whole number"},
                      ErrorCase{"sparse(1, 2147483647)", 1, "an array of at most 2147483647 bytes"},
                      ErrorCase{"{zeros(20000, 10000), zeros(20000, 10000)}", 23,
                                "at most 2147483647 bytes of data in one literal"},
                      ErrorCase{"{zeros(16383), zeros(1, 32768)}", 16,
                                "at most 2147483647 bytes of data in one literal"},
                      ErrorCase{"int8(zeros(16383))", 1,
                                "at most 2147483647 bytes of data in one literal"},
                      ErrorCase{"[1:1e8, 1:1e8, 1:1e8]", 1, "an array of at most 2147483647 bytes"},
                      ErrorCase{"[1:268435455 1]", 1, "an array of at most 2147483647 bytes"},
                      ErrorCase{"{zeros(16383), [1:2e4 1:2e4]}", 23,
                                "at most 2147483647 bytes of data in one literal"}));

// Errors point at the argument, not at the call. A complex argument is refused where a real one is
// needed even if its imaginary part is 0. The second argument of complex must be a scalar or match
// the first, and the message is built from the size of the first: 1x2 gives "a 1x1 or 1x2 array".
// The bound of 65535 is the largest 16-bit character unit.
INSTANTIATE_TEST_SUITE_P(
    Conversions, MalformedLiteral,
    ::testing::Values(ErrorCase{"int8({1})", 6, "a numeric, logical or char array"},
                      ErrorCase{"double({})", 8, "a numeric, logical or char array"},
                      ErrorCase{"logical(NaN)", 9, "an array without NaN"},
                      ErrorCase{"logical([1 NaN])", 9, "an array without NaN"},
                      ErrorCase{"logical(single(NaN))", 9, "an array without NaN"},
                      ErrorCase{"logical(sparse([0 NaN]))", 9, "an array without NaN"},
                      ErrorCase{"logical('a')", 9, "a numeric or logical array"},
                      ErrorCase{"logical(complex(1, 0))", 9, "a real array"},
                      ErrorCase{"char(-1)", 6, "whole numbers from 0 to 65535"},
                      ErrorCase{"char(65.5)", 6, "whole numbers from 0 to 65535"},
                      ErrorCase{"char([65 65536])", 6, "whole numbers from 0 to 65535"},
                      ErrorCase{"char(NaN)", 6, "whole numbers from 0 to 65535"},
                      ErrorCase{"char(int8(-1))", 6, "whole numbers from 0 to 65535"},
                      ErrorCase{"char(uint32(65536))", 6, "whole numbers from 0 to 65535"},
                      ErrorCase{"char(complex(65, 0))", 6, "a real array"},
                      ErrorCase{"char(sparse(1))", 6, "a full array"},
                      ErrorCase{"int8(sparse(1))", 6, "a full array"},
                      ErrorCase{"single(sparse(1))", 8, "a full array"},
                      ErrorCase{"complex('a', 1)", 9, "a real double array"},
                      ErrorCase{"complex(1, int8(2))", 12, "a real double array"},
                      ErrorCase{"complex(complex(1, 2), 1)", 9, "a real double array"},
                      ErrorCase{"complex(true)", 9, "a real double array"},
                      ErrorCase{"complex(1+2i, 1)", 9, "a real double array"},
                      ErrorCase{"complex(sparse(1), 1)", 9, "a full array"},
                      ErrorCase{"complex([1 2], [1 2 3])", 16, "a 1x1 or 1x2 array"},
                      ErrorCase{"complex(zeros(2, 0), [1 2])", 22, "a 1x1 or 2x0 array"},
                      ErrorCase{"sparse('a')", 8, "a double or logical array"},
                      ErrorCase{"sparse(int8(1))", 8, "a double or logical array"},
                      ErrorCase{"sparse({})", 8, "a double or logical array"}));

// A matrix inside a cell reports its error at the column in the whole literal. The value within
// the braces counts as a level too: 200 braces are accepted and the 1 inside them, at column 201,
// is refused. The last case stays under that bound and shows that an unknown name is quoted only
// up to 60 characters.
INSTANTIATE_TEST_SUITE_P(
    Cells, MalformedLiteral,
    ::testing::Values(ErrorCase{"{1", 3, "'}'"}, ErrorCase{"{1 2; 3}", 7, "a row of 2 elements"},
                      ErrorCase{"{1 ]}", 4, "',', ';' or '}'"},
                      ErrorCase{"{1'a'}", 3, "',', ';' or '}'"}, ErrorCase{"{,}", 2, "a value"},
                      ErrorCase{"{1, [1 2; 3], 'x'}", 11, "a row of 2 elements"},
                      ErrorCase{std::string(200, '{') + "1" + std::string(200, '}'), 201,
                                "at most 200 levels of nesting"},
                      ErrorCase{std::string(100, '{') + std::string(100, 'i') + "8", 101,
                                "a value, not '" + std::string(60, 'i') + "...'"}));

}  // namespace
}  // namespace vornalek::cli
