// SPDX-License-Identifier: MIT
// Well-formed literals whose results need more than a value list: exact
// 64-bit integers, the stored layout of sparse arrays, and cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/literal/literal.h"

namespace vornalek::cli {
namespace {

// The expected value is an integer because a double holds whole numbers exactly only up to 2^53.
struct Int64Case {
    const char* text;
    std::int64_t value;
};

class LiteralInt64 : public ::testing::TestWithParam<Int64Case> {};

TEST_P(LiteralInt64, HoldsTheExactValue) {
    ArrayPtr a = parseLiteral(GetParam().text);
    // The class is asserted first, since the cast below reads the raw data as 64-bit integers and
    // would misread any other class.
    ASSERT_EQ(mxGetClassID(a.get()), mxINT64_CLASS);
    ASSERT_EQ(mxGetNumberOfElements(a.get()), 1u);
    EXPECT_EQ(static_cast<const std::int64_t*>(mxGetData(a.get()))[0], GetParam().value);
}

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t kUint64Max = std::numeric_limits<std::uint64_t>::max();

// Number text becomes a double before the class function sees it, so 2^53+1 arrives as 2^53 and
// the largest int64 arrives as 2^63, which clamps back to 2^63-1. Halves round away from zero, and
// NaN gives 0. A nested uint64 above the int64 range clamps too.
INSTANTIATE_TEST_SUITE_P(
    Conversions, LiteralInt64,
    ::testing::Values(Int64Case{"int64(9223372036854775807)", kInt64Max},  // the double is 2^63
                      Int64Case{"int64(9.3e18)", kInt64Max},
                      Int64Case{"int64(-9223372036854775808)", kInt64Min},
                      Int64Case{"int64(-Inf)", kInt64Min},
                      Int64Case{"int64(9007199254740993)", 9007199254740992},  // nearest double
                      Int64Case{"int64(-2.5)", -3}, Int64Case{"int64(NaN)", 0},
                      Int64Case{"int64(uint64(18446744073709551615))", kInt64Max},
                      Int64Case{"int64(uint64(9223372036854775807))", kInt64Max},
                      Int64Case{"int64(int8(-128))", -128}, Int64Case{"int64(true)", 1}));

struct Uint64Case {
    const char* text;
    std::uint64_t value;
};

class LiteralUint64 : public ::testing::TestWithParam<Uint64Case> {};

TEST_P(LiteralUint64, HoldsTheExactValue) {
    ArrayPtr a = parseLiteral(GetParam().text);
    ASSERT_EQ(mxGetClassID(a.get()), mxUINT64_CLASS);
    ASSERT_EQ(mxGetNumberOfElements(a.get()), 1u);
    EXPECT_EQ(static_cast<const std::uint64_t*>(mxGetData(a.get()))[0], GetParam().value);
}

// Doubles just below 2^64 are 2048 apart, so 2^64-2048 is the last one that converts without
// clamping. The int64 maximum inside uint64 must come out as 2^63-1, which shows that integers
// convert directly: by way of a double it would be 2^63. Negative values clamp to 0.
INSTANTIATE_TEST_SUITE_P(
    Conversions, LiteralUint64,
    ::testing::Values(Uint64Case{"uint64(18446744073709551615)", kUint64Max},  // the double is 2^64
                      Uint64Case{"uint64(1e30)", kUint64Max},
                      Uint64Case{"uint64(18446744073709549568)",
                                 18446744073709549568u},  // largest below 2^64
                      Uint64Case{"uint64(int64(-1))", 0},
                      Uint64Case{"uint64(int64(9223372036854775807))", 9223372036854775807u},
                      Uint64Case{"uint64(-0.4)", 0}, Uint64Case{"uint64(2.5)", 3}));

TEST(LiteralSparse, StoresNonzerosInColumnOrder) {
    ArrayPtr a = parseLiteral("sparse([0 5 0; 7 0 -1])");
    ASSERT_TRUE(mxIsSparse(a.get()));
    // Column j owns the entries jc[j] to jc[j+1]-1 of ir and pr, so jc has one element more than
    // there are columns. Here column 0 holds 7 in row 1, column 1 holds 5 in row 0 and column 2
    // holds -1 in row 1.
    const mwIndex* jc = mxGetJc(a.get());
    const mwIndex* ir = mxGetIr(a.get());
    const double* pr = mxGetPr(a.get());
    EXPECT_EQ(std::vector<mwIndex>(jc, jc + 4), (std::vector<mwIndex>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<mwIndex>(ir, ir + 3), (std::vector<mwIndex>{1, 0, 1}));
    EXPECT_EQ(std::vector<double>(pr, pr + 3), (std::vector<double>{7, 5, -1}));
    EXPECT_EQ(mxGetNzmax(a.get()), 3u);
}

TEST(LiteralSparse, AllZeroStoresNothing) {
    for (const char* text : {"sparse(2, 3)", "sparse(zeros(2, 3))", "sparse([0 -0])"}) {
        ArrayPtr a = parseLiteral(text);
        std::size_t n = mxGetN(a.get());
        // All n+1 column offsets are 0 when no entry is stored; the -0 in the last literal counts
        // as zero.
        EXPECT_EQ(std::vector<mwIndex>(mxGetJc(a.get()), mxGetJc(a.get()) + n + 1),
                  std::vector<mwIndex>(n + 1, 0))
            << text;
        EXPECT_EQ(mxGetNzmax(a.get()), 1u) << text;  // room for one entry, as MATLAB keeps
    }
}

TEST(LiteralSparse, LogicalConversionDropsZeros) {
    ArrayPtr a = parseLiteral("logical(sparse([0 2; 3 0]))");
    ASSERT_TRUE(mxIsSparse(a.get()));
    ASSERT_TRUE(mxIsLogical(a.get()));
    // The stored 3 and 2 both become true and keep their places: row 1 of column 0, then row 0 of
    // column 1.
    const mwIndex* jc = mxGetJc(a.get());
    const mwIndex* ir = mxGetIr(a.get());
    EXPECT_EQ(std::vector<mwIndex>(jc, jc + 3), (std::vector<mwIndex>{0, 1, 2}));
    EXPECT_EQ(std::vector<mwIndex>(ir, ir + 2), (std::vector<mwIndex>{1, 0}));
    EXPECT_TRUE(mxGetLogicals(a.get())[0]);
    EXPECT_TRUE(mxGetLogicals(a.get())[1]);
}

struct CellCase {
    const char* text;
    std::size_t m;
    std::size_t n;
    std::vector<const char*> elements;  // described, in column order
};

// GoogleTest finds this by the argument's namespace; without it, a failure would print the struct
// as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << "literal " << c.text; }

class LiteralCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(LiteralCell, HoldsItsElementsInColumnOrder) {
    const CellCase& c = GetParam();
    ArrayPtr a = parseLiteral(c.text);
    ASSERT_TRUE(mxIsCell(a.get()));
    ASSERT_EQ(mxGetM(a.get()), c.m);
    ASSERT_EQ(mxGetN(a.get()), c.n);
    // A table row whose list does not fit its size stops here, before the loop can index past the
    // cells or leave some unchecked.
    ASSERT_EQ(c.elements.size(), c.m * c.n);
    for (std::size_t i = 0; i < c.elements.size(); ++i) {
        EXPECT_EQ(describeArray(mxGetCell(a.get(), i)), c.elements[i]) << "element " << i;
    }
}

// Blanks split elements as in brackets: {1 -2} has two, {1 - 2} has one. Unlike brackets, braces
// do not join their contents: {{}} is a cell holding an empty cell, and zeros(2, 0) remains an
// element of its own.
INSTANTIATE_TEST_SUITE_P(
    Cells, LiteralCell,
    ::testing::Values(
        CellCase{"{}", 0, 0, {}}, CellCase{"{ }", 0, 0, {}},
        CellCase{"{1, 'a'; 2, [3 4]}",
                 2,
                 2,
                 {"1x1 double: 1", "1x1 double: 2", "1x1 char: 'a'", "1x2 double: [3 4]"}},
        CellCase{"{'a' 'b'}", 1, 2, {"1x1 char: 'a'", "1x1 char: 'b'"}},
        CellCase{"{1 -2}", 1, 2, {"1x1 double: 1", "1x1 double: -2"}},
        CellCase{"{1 +2i}", 1, 2, {"1x1 double: 1", "1x1 complex double: 0+2i"}},
        CellCase{"{1 + 2i}", 1, 1, {"1x1 complex double: 1+2i"}},
        CellCase{"{1 - 2}", 1, 1, {"1x1 double: -1"}},
        CellCase{"{2*pi, 0:2}", 1, 2, {"1x1 double: 6.283185307179586", "1x3 double: [0 1 2]"}},
        CellCase{"{1; 2}", 2, 1, {"1x1 double: 1", "1x1 double: 2"}},
        CellCase{"{{}}", 1, 1, {"0x0 cell: {}"}},
        CellCase{"{{1, true}}", 1, 1, {"1x2 cell: {1x1 double: 1, 1x1 logical: true}"}},
        CellCase{"{zeros(2, 0), int8(1)}", 1, 2, {"2x0 double: []", "1x1 int8: 1"}},
        CellCase{"{'', sparse(1)}", 1, 2, {"0x0 char: ''", "1x1 sparse double: (1,1) 1"}}));

TEST(LiteralNesting, TwoHundredLevelsAreAccepted) {
    // 199 cells and the number inside them: 200 nested values.
    std::string text = std::string(199, '{') + "1" + std::string(199, '}');
    ArrayPtr a = parseLiteral(text);
    const mxArray* inner = a.get();
    // Each step checks for a cell before opening it, and the 199th reaches the number. The inner
    // pointers belong to the array that a owns.
    for (int level = 0; level < 199; ++level) {
        ASSERT_TRUE(mxIsCell(inner));
        inner = mxGetCell(inner, 0);
    }
    EXPECT_EQ(describeArray(inner), "1x1 double: 1");
}

}  // namespace
}  // namespace vornalek::cli
