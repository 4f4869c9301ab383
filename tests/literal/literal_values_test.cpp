// SPDX-License-Identifier: MIT
// Well-formed literals: the class, size, complexity, sparsity and values
// of the array each one makes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/literal/literal.h"
#include "literal/array_reading.h"

namespace vornalek::cli {
namespace {

using test::elementsOf;
using test::listText;
using test::sameDoubles;

constexpr double kInf = std::numeric_limits<double>::infinity();
// This is const and not constexpr because std::nan is not a constant expression before C++23.
const double kNaN = std::nan("");

// Expected elements are doubles whatever the class, which is exact for the classes used in these
// tables: double, single, logical, char and integers of up to 32 bits. Both lists run down the
// columns, so element (r, c), counted from 0, sits at r + c*m. A sparse row lists its zeros as
// well, m*n values in all. The im list stays empty when complex is false.
struct ValueCase {
    const char* text;
    mxClassID cls;
    std::size_t m;
    std::size_t n;
    bool complex;
    bool sparse;
    std::vector<double> re;  // column order, sparse arrays as full
    std::vector<double> im;  // complex arrays only
};

// GoogleTest picks this overload up through the namespace of ValueCase. It names the literal in
// failure output, where the default would be a dump of the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << "literal " << c.text; }

class LiteralValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LiteralValue, MakesTheArrayItSays) {
    const ValueCase& c = GetParam();
    ArrayPtr a = parseLiteral(c.text);
    // A null result ends the test here, before the mx calls use the pointer. The checks after it
    // are EXPECTs, so one run reports each property that differs.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(mxGetClassID(a.get()), c.cls);
    EXPECT_EQ(mxGetM(a.get()), c.m);
    EXPECT_EQ(mxGetN(a.get()), c.n);
    EXPECT_EQ(mxIsComplex(a.get()), c.complex);
    EXPECT_EQ(mxIsSparse(a.get()), c.sparse);
    std::vector<double> re = elementsOf(a.get());
    // The lists go through sameDoubles because == on the vectors would fail on any NaN, which is
    // unequal to itself, and would accept 0 where -0 is expected. The message shows both lists, as
    // the helper itself yields just a truth value.
    EXPECT_TRUE(sameDoubles(re, c.re)) << listText(re) << " != " << listText(c.re);
    // The imaginary part is read when the case expects one. If the array is complex and the case
    // says real, the mxIsComplex check above has already failed.
    if (c.complex) {
        std::vector<double> im = elementsOf(a.get(), true);
        EXPECT_TRUE(sameDoubles(im, c.im)) << listText(im) << " != " << listText(c.im);
    }
}

const mxClassID D = mxDOUBLE_CLASS;

// Range is decided by the value of the whole number, not by its exponent alone: 100000e304 is
// 1e309 and overflows to Inf, 0.00001e-320 is 1e-325 and underflows to 0, and 0e999 is still 0.
// The smallest subnormal, 4.9e-324, must survive. Exponents of twenty digits do not fit a 64-bit
// integer, yet they must give Inf or zero like any other that is too large or too small. A minus
// keeps its effect on zero, so -0 and the underflowing negative number both give -0. Blanks may
// stand around a number and between sign and digits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, LiteralValue,
    ::testing::Values(ValueCase{"2", D, 1, 1, false, false, {2}, {}},
                      ValueCase{"-0", D, 1, 1, false, false, {-0.0}, {}},
                      ValueCase{"+3", D, 1, 1, false, false, {3}, {}},
                      ValueCase{"- 2", D, 1, 1, false, false, {-2}, {}},
                      ValueCase{"1e-3", D, 1, 1, false, false, {1e-3}, {}},
                      ValueCase{"1E+2", D, 1, 1, false, false, {100}, {}},
                      ValueCase{".5", D, 1, 1, false, false, {0.5}, {}},
                      ValueCase{"1.", D, 1, 1, false, false, {1}, {}},
                      ValueCase{"0.1", D, 1, 1, false, false, {0.1}, {}},
                      ValueCase{"  7\t", D, 1, 1, false, false, {7}, {}},
                      ValueCase{"Inf", D, 1, 1, false, false, {kInf}, {}},
                      ValueCase{"-Inf", D, 1, 1, false, false, {-kInf}, {}},
                      ValueCase{"inf", D, 1, 1, false, false, {kInf}, {}},
                      ValueCase{"NaN", D, 1, 1, false, false, {kNaN}, {}},
                      ValueCase{"nan", D, 1, 1, false, false, {kNaN}, {}},
                      ValueCase{"1e400", D, 1, 1, false, false, {kInf}, {}},
                      ValueCase{"-1e400", D, 1, 1, false, false, {-kInf}, {}},
                      ValueCase{"1e-400", D, 1, 1, false, false, {0}, {}},
                      ValueCase{"0.00001e-320", D, 1, 1, false, false, {0}, {}},
                      ValueCase{"100000e304", D, 1, 1, false, false, {kInf}, {}},
                      ValueCase{"4.9e-324", D, 1, 1, false, false, {4.9e-324}, {}},
                      ValueCase{"0e999", D, 1, 1, false, false, {0}, {}},
                      ValueCase{"1e99999999999999999999", D, 1, 1, false, false, {kInf}, {}},
                      ValueCase{"-1e-99999999999999999999", D, 1, 1, false, false, {-0.0}, {}},
                      ValueCase{"-NaN", D, 1, 1, false, false, {kNaN}, {}},
                      ValueCase{"true", mxLOGICAL_CLASS, 1, 1, false, false, {1}, {}},
                      ValueCase{"false", mxLOGICAL_CLASS, 1, 1, false, false, {0}, {}}));

// Elements are written by rows and expected by columns, so [1 2; 3 4] gives 1, 3, 2, 4. A sign
// with a blank before it and none after it starts a new element, which makes [1 -2] two elements;
// after a comma the sign may be followed by a blank, as in [1 , - 2]. Empty rows vanish: [;] is
// 0x0 and [1;;2] has two rows. A comma at the end of a row adds no element, and tabs separate like
// blanks. Signed zero, Inf and NaN pass through a matrix unchanged.
INSTANTIATE_TEST_SUITE_P(
    Matrices, LiteralValue,
    ::testing::Values(
        ValueCase{"[0 10]", D, 1, 2, false, false, {0, 10}, {}},
        ValueCase{"[0,10]", D, 1, 2, false, false, {0, 10}, {}},
        ValueCase{"[0; 10]", D, 2, 1, false, false, {0, 10}, {}},
        ValueCase{"[1 2; 3 4]", D, 2, 2, false, false, {1, 3, 2, 4}, {}},
        ValueCase{"[1 2 3; 4 5 6]", D, 2, 3, false, false, {1, 4, 2, 5, 3, 6}, {}},
        ValueCase{"[]", D, 0, 0, false, false, {}, {}},
        ValueCase{"[ ]", D, 0, 0, false, false, {}, {}},
        ValueCase{"[;]", D, 0, 0, false, false, {}, {}},
        ValueCase{"[7]", D, 1, 1, false, false, {7}, {}},
        ValueCase{"[1 -2]", D, 1, 2, false, false, {1, -2}, {}},
        ValueCase{"[1 +2]", D, 1, 2, false, false, {1, 2}, {}},
        ValueCase{"[1, -2]", D, 1, 2, false, false, {1, -2}, {}},
        ValueCase{"[1 , - 2]", D, 1, 2, false, false, {1, -2}, {}},
        ValueCase{"[-1 -2; -3 -4]", D, 2, 2, false, false, {-1, -3, -2, -4}, {}},
        ValueCase{"[Inf -Inf NaN -0]", D, 1, 4, false, false, {kInf, -kInf, kNaN, -0.0}, {}},
        ValueCase{"[1;;2]", D, 2, 1, false, false, {1, 2}, {}},
        ValueCase{"[1,]", D, 1, 1, false, false, {1}, {}},
        ValueCase{"[1 2,; 3 4]", D, 2, 2, false, false, {1, 3, 2, 4}, {}},
        ValueCase{"[\t1\t2\t]", D, 1, 2, false, false, {1, 2}, {}},
        ValueCase{" [ 1.5e3 , .5 ] ", D, 1, 2, false, false, {1500, 0.5}, {}}));

// Outside brackets a blank does not split, so 1 -2i is one number, while [1 +2i] is two elements
// with real parts 1, 0 and imaginary parts 0, 2. One complex element makes the whole array
// complex, with 0 as the imaginary part of the real ones. An imaginary part that is zero
// throughout is dropped, so 1+0i is real and -0i becomes a real -0. In [1, -2i; 3i 4] the minus
// turns 0+2i into -0-2i, hence the -0 in third place. 1e400i has real part 0; multiplying Inf by
// 0+1i would put NaN there.
INSTANTIATE_TEST_SUITE_P(
    ImaginaryNumbers, LiteralValue,
    ::testing::Values(
        ValueCase{"2i", D, 1, 1, true, false, {0}, {2}},
        ValueCase{"1+2i", D, 1, 1, true, false, {1}, {2}},
        ValueCase{"1 - 2i", D, 1, 1, true, false, {1}, {-2}},
        ValueCase{"1 -2i", D, 1, 1, true, false, {1}, {-2}},
        ValueCase{"-1-2j", D, 1, 1, true, false, {-1}, {-2}},
        ValueCase{"2i+1", D, 1, 1, true, false, {1}, {2}},
        ValueCase{"-3I", D, 1, 1, true, false, {-0.0}, {-3}},  // a minus negates both parts
        ValueCase{"4J", D, 1, 1, true, false, {0}, {4}},
        ValueCase{"1e3i", D, 1, 1, true, false, {0}, {1000}},
        ValueCase{".5i", D, 1, 1, true, false, {0}, {0.5}},
        ValueCase{"Inf-1i", D, 1, 1, true, false, {kInf}, {-1}},
        ValueCase{"1e400i", D, 1, 1, true, false, {0}, {kInf}},
        ValueCase{"1+0i", D, 1, 1, false, false, {1}, {}},
        ValueCase{"0i", D, 1, 1, false, false, {0}, {}},
        ValueCase{"-0i", D, 1, 1, false, false, {-0.0}, {}},
        ValueCase{"[1+2i 3]", D, 1, 2, true, false, {1, 3}, {2, 0}},
        ValueCase{"[1 +2i]", D, 1, 2, true, false, {1, 0}, {0, 2}},
        ValueCase{"[1 - 2i]", D, 1, 1, true, false, {1}, {-2}},
        ValueCase{"[1, -2i; 3i 4]", D, 2, 2, true, false, {1, 0, -0.0, 4}, {0, 3, -2, 0}},
        ValueCase{"[1+0i 2]", D, 1, 2, false, false, {1, 2}, {}},
        ValueCase{"int8(1.5+2.5i)", mxINT8_CLASS, 1, 1, true, false, {2}, {3}},
        ValueCase{"sparse([0 2i])", D, 1, 2, true, true, {0, 0}, {0, 2}}));

// Arithmetic as typed in a dialog (literal_octave_test.cpp compares a
// larger table with Octave itself).
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, LiteralValue,
    ::testing::Values(ValueCase{"(1)", D, 1, 1, false, false, {1}, {}},
                      ValueCase{"1+2", D, 1, 1, false, false, {3}, {}},
                      ValueCase{"1i+2i", D, 1, 1, true, false, {0}, {3}},
                      ValueCase{"1+2i+3", D, 1, 1, true, false, {4}, {2}},
                      ValueCase{"--2", D, 1, 1, false, false, {2}, {}},
                      ValueCase{"[1 - 2]", D, 1, 1, false, false, {-1}, {}},
                      ValueCase{"[1 -  2]", D, 1, 1, false, false, {-1}, {}},
                      ValueCase{"[1-2]", D, 1, 1, false, false, {-1}, {}},
                      ValueCase{"[1+2i-3i]", D, 1, 1, true, false, {1}, {-1}},
                      ValueCase{"1/1000", D, 1, 1, false, false, {0.001}, {}},
                      ValueCase{"2*pi", D, 1, 1, false, false, {2 * 3.141592653589793}, {}},
                      ValueCase{"-1e-3*5", D, 1, 1, false, false, {-0.005}, {}},
                      ValueCase{"2^10", D, 1, 1, false, false, {1024}, {}},
                      ValueCase{"-2^2", D, 1, 1, false, false, {-4}, {}},
                      ValueCase{"2^3^2", D, 1, 1, false, false, {64}, {}},
                      ValueCase{"2^-1", D, 1, 1, false, false, {0.5}, {}},
                      ValueCase{"(1+2)*3", D, 1, 1, false, false, {9}, {}},
                      ValueCase{"eps", D, 1, 1, false, false, {DBL_EPSILON}, {}},
                      ValueCase{"[2 *3]", D, 1, 1, false, false, {6}, {}},
                      ValueCase{"[1 (2 -3)]", D, 1, 2, false, false, {1, -1}, {}},
                      ValueCase{"[1 -2*3]", D, 1, 2, false, false, {1, -6}, {}},
                      ValueCase{"[0 1/2]", D, 1, 2, false, false, {0, 0.5}, {}},
                      ValueCase{"1:3", D, 1, 3, false, false, {1, 2, 3}, {}},
                      ValueCase{"[0:0.25:1]", D, 1, 5, false, false, {0, 0.25, 0.5, 0.75, 1}, {}},
                      ValueCase{"[1:3; 4:6]", D, 2, 3, false, false, {1, 4, 2, 5, 3, 6}, {}},
                      ValueCase{"[0, 3:-1:1]", D, 1, 4, false, false, {0, 3, 2, 1}, {}},
                      ValueCase{"[1:0]", D, 1, 0, false, false, {}, {}},
                      ValueCase{"[1:0; 1:0]", D, 2, 0, false, false, {}, {}},
                      ValueCase{"[1:0, 2]", D, 1, 1, false, false, {2}, {}}));

// The ends of ranges as the dialog language makes them: the base itself
// first, one element when the second lies past the limit, the last element
// rounded when base and increment are whole numbers of magnitude at most
// 2^63; numbers and ranges mixed in rows.
INSTANTIATE_TEST_SUITE_P(
    RangeEnds, LiteralValue,
    ::testing::Values(
        ValueCase{"-0:1", D, 1, 2, false, false, {-0.0, 1}, {}},
        ValueCase{"[2, -0:1]", D, 1, 3, false, false, {2, -0.0, 1}, {}},
        ValueCase{"-1:1:-1e-17", D, 1, 1, false, false, {-1}, {}},
        ValueCase{"0:0.1:0.1-1e-17", D, 1, 1, false, false, {0}, {}},
        ValueCase{"-10:2:-eps", D, 1, 6, false, false, {-10, -8, -6, -4, -2, -0.0}, {}},
        ValueCase{"0:1:3-4*eps", D, 1, 4, false, false, {0, 1, 2, 3}, {}},
        ValueCase{"-9e18:3e18:-0.5", D, 1, 4, false, false, {-9e18, -6e18, -3e18, -1}, {}},
        ValueCase{"-1e19:5e18:-0.5", D, 1, 3, false, false, {-1e19, -5e18, -0.5}, {}},
        ValueCase{"1e308:1e308:1.5e308", D, 1, 1, false, false, {1e308}, {}},
        ValueCase{"[1:3, 5, 7:8; 1 2:6]",
                  D,
                  2,
                  6,
                  false,
                  false,
                  {1, 1, 2, 2, 3, 3, 5, 4, 7, 5, 8, 6},
                  {}},
        ValueCase{"[1i, 1:2; 3:5]", D, 2, 3, true, false, {0, 3, 1, 4, 2, 5}, {1, 0, 0, 0, 0, 0}},
        ValueCase{"[1:0 5; 1:0; 6]", D, 2, 1, false, false, {5, 6}, {}}));

// A negative base to a power that is not a whole number an int holds is
// complex; a complex base to one is a product of its powers.
INSTANTIATE_TEST_SUITE_P(
    Powers, LiteralValue,
    ::testing::Values(ValueCase{"(-1)^2147483647", D, 1, 1, false, false, {-1}, {}},
                      ValueCase{"(-1)^-2147483648", D, 1, 1, false, false, {1}, {}},
                      ValueCase{"(-1)^2147483648",
                                D,
                                1,
                                1,
                                true,
                                false,
                                {0x1.ffffffffffec9p-1},
                                {-0x1.1a62633145bcep-22}},
                      ValueCase{"(-1)^-2147483649",
                                D,
                                1,
                                1,
                                true,
                                false,
                                {-0x1.fffffffffffeep-1},
                                {0x1.0df0d03215ebp-24}},
                      ValueCase{"(-2)^Inf", D, 1, 1, true, false, {kNaN}, {kNaN}},
                      ValueCase{"(-2)^NaN", D, 1, 1, true, false, {kNaN}, {kNaN}},
                      ValueCase{"(-Inf)^0.5", D, 1, 1, true, false, {kInf}, {kInf}},
                      ValueCase{"(-0)^0.5", D, 1, 1, false, false, {0}, {}},
                      ValueCase{"(1i)^-2147483648", D, 1, 1, false, false, {1}, {}}));

// Elements are UTF-16 code units. The two-byte and three-byte UTF-8 sequences give one element
// each, but the four-byte one is U+1F600, above 0xFFFF, and takes a surrogate pair: 0x1F600 -
// 0x10000 = 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00. A
// doubled quote inside the text stands for one, so four quotes in a row make a single character. A
// backslash is an ordinary character here: '%g\n' has four elements. Blanks inside the quotes are
// kept, and the empty text is 0x0, not 1x0.
INSTANTIATE_TEST_SUITE_P(
    Text, LiteralValue,
    ::testing::Values(
        ValueCase{
            "'out.txt'", mxCHAR_CLASS, 1, 7, false, false, {'o', 'u', 't', '.', 't', 'x', 't'}, {}},
        ValueCase{"''", mxCHAR_CLASS, 0, 0, false, false, {}, {}},
        ValueCase{"'abc'", mxCHAR_CLASS, 1, 3, false, false, {'a', 'b', 'c'}, {}},
        ValueCase{"'it''s'", mxCHAR_CLASS, 1, 4, false, false, {'i', 't', '\'', 's'}, {}},
        ValueCase{"''''", mxCHAR_CLASS, 1, 1, false, false, {'\''}, {}},
        ValueCase{"'%g\\n'", mxCHAR_CLASS, 1, 4, false, false, {'%', 'g', '\\', 'n'}, {}},
        ValueCase{"' a '", mxCHAR_CLASS, 1, 3, false, false, {' ', 'a', ' '}, {}},
        ValueCase{"'\xC3\xA9'", mxCHAR_CLASS, 1, 1, false, false, {0xE9}, {}},
        ValueCase{"'\xE2\x82\xAC'", mxCHAR_CLASS, 1, 1, false, false, {0x20AC}, {}},
        ValueCase{"'\xF0\x9F\x98\x80'", mxCHAR_CLASS, 1, 2, false, false, {0xD83D, 0xDE00}, {}}));

// With no argument the result is 1x1, with one it is square, and with two they are rows and
// columns. A size may be of another class: zeros(int8(2), true) takes true as 1 and is 2x1. Blanks
// are allowed around the arguments and before the parenthesis. An empty array keeps its other
// dimension, even at 2147483647, the largest 32-bit int: the product with 0 is 0, so there are no
// elements to store and the size must not be refused or reduced to 0x0.
INSTANTIATE_TEST_SUITE_P(
    ZerosOnes, LiteralValue,
    ::testing::Values(ValueCase{"zeros(2, 0)", D, 2, 0, false, false, {}, {}},
                      ValueCase{"zeros(0,3)", D, 0, 3, false, false, {}, {}},
                      ValueCase{"zeros(2, 3)", D, 2, 3, false, false, {0, 0, 0, 0, 0, 0}, {}},
                      ValueCase{"ones(2, 1)", D, 2, 1, false, false, {1, 1}, {}},
                      ValueCase{"ones(2)", D, 2, 2, false, false, {1, 1, 1, 1}, {}},
                      ValueCase{"ones(0)", D, 0, 0, false, false, {}, {}},
                      ValueCase{"zeros()", D, 1, 1, false, false, {0}, {}},
                      ValueCase{"ones()", D, 1, 1, false, false, {1}, {}},
                      ValueCase{"zeros( 1 , 2 )", D, 1, 2, false, false, {0, 0}, {}},
                      ValueCase{"zeros (1, 1)", D, 1, 1, false, false, {0}, {}},
                      ValueCase{"zeros(int8(2), true)", D, 2, 1, false, false, {0, 0}, {}},
                      ValueCase{"zeros(2147483647, 0)", D, 2147483647, 0, false, false, {}, {}},
                      ValueCase{"zeros(0, 2147483647)", D, 0, 2147483647, false, false, {}, {}}));

// Integer classes round halves away from zero, then clamp: 2.5 gives 3, 65535.5 rounds to 65536
// and ends at 65535, -0.5 rounds to -1 and ends at 0 in uint8. NaN gives 0. Integers of another
// class clamp as well, so int8(int16(300)) is 127. Expected singles are floats widened to double,
// because 0.1f and 0.1 differ. For logical, any nonzero value here is true, even -0.5. Text
// converts by code unit, 0x20AC to 8364. Complex input has each part converted separately and
// stays complex even when the imaginary part is 0, as in double(complex(1, 0)).
INSTANTIATE_TEST_SUITE_P(
    ClassFunctions, LiteralValue,
    ::testing::Values(
        ValueCase{"int8(3)", mxINT8_CLASS, 1, 1, false, false, {3}, {}},
        ValueCase{
            "int8([2.5 -2.5 2.4 -2.6])", mxINT8_CLASS, 1, 4, false, false, {3, -3, 2, -3}, {}},
        ValueCase{"int8([127.5 -128.5 1000 -Inf])",
                  mxINT8_CLASS,
                  1,
                  4,
                  false,
                  false,
                  {127, -128, 127, -128},
                  {}},
        ValueCase{"uint8([-1 -0.5 NaN Inf 255.4])",
                  mxUINT8_CLASS,
                  1,
                  5,
                  false,
                  false,
                  {0, 0, 0, 255, 255},
                  {}},
        ValueCase{"int16([1.4; 1.6])", mxINT16_CLASS, 2, 1, false, false, {1, 2}, {}},
        ValueCase{"uint16(65535.5)", mxUINT16_CLASS, 1, 1, false, false, {65535}, {}},
        ValueCase{"int32([-Inf Inf NaN])",
                  mxINT32_CLASS,
                  1,
                  3,
                  false,
                  false,
                  {-2147483648.0, 2147483647.0, 0},
                  {}},
        ValueCase{"uint32(4294967295.4)", mxUINT32_CLASS, 1, 1, false, false, {4294967295.0}, {}},
        ValueCase{
            "single(0.1)", mxSINGLE_CLASS, 1, 1, false, false, {static_cast<double>(0.1f)}, {}},
        ValueCase{"single([1e300 -1e39 3.4028235e38 NaN])",
                  mxSINGLE_CLASS,
                  1,
                  4,
                  false,
                  false,
                  {kInf, -kInf, static_cast<double>(FLT_MAX), kNaN},
                  {}},
        // Half an ulp above the largest single (3.4028235677973366e38) is the
        // first value that rounds to Inf.
        ValueCase{"single(3.40282356e38)",
                  mxSINGLE_CLASS,
                  1,
                  1,
                  false,
                  false,
                  {static_cast<double>(FLT_MAX)},
                  {}},
        ValueCase{"single(-3.4028235677973362e38)",
                  mxSINGLE_CLASS,
                  1,
                  1,
                  false,
                  false,
                  {-static_cast<double>(FLT_MAX)},
                  {}},
        ValueCase{"single(3.4028235677973366e38)", mxSINGLE_CLASS, 1, 1, false, false, {kInf}, {}},
        ValueCase{"single(-0)", mxSINGLE_CLASS, 1, 1, false, false, {-0.0}, {}},
        ValueCase{"double(int8(5))", D, 1, 1, false, false, {5}, {}},
        ValueCase{"double('AB')", D, 1, 2, false, false, {65, 66}, {}},
        ValueCase{"double(true)", D, 1, 1, false, false, {1}, {}},
        ValueCase{"double([])", D, 0, 0, false, false, {}, {}},
        ValueCase{"int8('a')", mxINT8_CLASS, 1, 1, false, false, {97}, {}},
        ValueCase{"int8(int16(300))", mxINT8_CLASS, 1, 1, false, false, {127}, {}},
        ValueCase{"uint8(int8(-5))", mxUINT8_CLASS, 1, 1, false, false, {0}, {}},
        ValueCase{"uint16('\xE2\x82\xAC')", mxUINT16_CLASS, 1, 1, false, false, {8364}, {}},
        ValueCase{"uint8(zeros(2, 0))", mxUINT8_CLASS, 2, 0, false, false, {}, {}},
        ValueCase{
            "logical([1 0 2 -0.5 Inf])", mxLOGICAL_CLASS, 1, 5, false, false, {1, 0, 1, 1, 1}, {}},
        ValueCase{"logical(int8(-3))", mxLOGICAL_CLASS, 1, 1, false, false, {1}, {}},
        ValueCase{"logical([])", mxLOGICAL_CLASS, 0, 0, false, false, {}, {}},
        ValueCase{"logical(false)", mxLOGICAL_CLASS, 1, 1, false, false, {0}, {}},
        ValueCase{"char(72)", mxCHAR_CLASS, 1, 1, false, false, {72}, {}},
        ValueCase{"char([72 105])", mxCHAR_CLASS, 1, 2, false, false, {72, 105}, {}},
        ValueCase{"char([0 65535])", mxCHAR_CLASS, 1, 2, false, false, {0, 65535}, {}},
        ValueCase{"char('x')", mxCHAR_CLASS, 1, 1, false, false, {'x'}, {}},
        ValueCase{"char(int8(65))", mxCHAR_CLASS, 1, 1, false, false, {65}, {}},
        ValueCase{"char(true)", mxCHAR_CLASS, 1, 1, false, false, {1}, {}},
        ValueCase{"char(zeros(0, 3))", mxCHAR_CLASS, 0, 3, false, false, {}, {}},
        ValueCase{"int8(complex(1.5, -2.5))", mxINT8_CLASS, 1, 1, true, false, {2}, {-3}},
        ValueCase{"single(complex(1, 2))", mxSINGLE_CLASS, 1, 1, true, false, {1}, {2}},
        ValueCase{"double(complex(1, 0))", D, 1, 1, true, false, {1}, {0}}));

// Unlike 1+0i, a result of complex stays complex when its imaginary part is all zeros, and one
// argument alone gets zeros for that part. A scalar is repeated to the size of the other argument:
// complex([1 2], 3) has imaginary parts 3, 3, and complex([], 1) repeats it no times and is 0x0.
// The parts are stored as given, with no arithmetic between them, so both signs of complex(-0, -0)
// survive and NaN with Inf keeps each in its own part. An empty result is still marked complex.
INSTANTIATE_TEST_SUITE_P(
    Complex, LiteralValue,
    ::testing::Values(
        ValueCase{"complex(1, 2)", D, 1, 1, true, false, {1}, {2}},
        ValueCase{"complex(0, 0)", D, 1, 1, true, false, {0}, {0}},
        ValueCase{"complex(3)", D, 1, 1, true, false, {3}, {0}},
        ValueCase{"complex(-0, -0)", D, 1, 1, true, false, {-0.0}, {-0.0}},
        ValueCase{"complex([1 2], 3)", D, 1, 2, true, false, {1, 2}, {3, 3}},
        ValueCase{"complex(1, [2; 3])", D, 2, 1, true, false, {1, 1}, {2, 3}},
        ValueCase{
            "complex([1 2; 3 4], [5 6; 7 8])", D, 2, 2, true, false, {1, 3, 2, 4}, {5, 7, 6, 8}},
        ValueCase{"complex(NaN, Inf)", D, 1, 1, true, false, {kNaN}, {kInf}},
        ValueCase{"complex(zeros(2, 0), zeros(2, 0))", D, 2, 0, true, false, {}, {}},
        ValueCase{"complex([], 1)", D, 0, 0, true, false, {}, {}}));

// One argument is an array to convert, while two are the size of an array with no entries, so
// sparse(2, 3) reads back as six zeros. In [0 NaN -0] the NaN counts as nonzero and is stored; the
// -0 is not stored and therefore reads back as plain 0. In a complex array a column position is
// kept if either part is nonzero: here the second element has real part 1 and the third has
// imaginary part 2. Converting to sparse keeps the logical class, and double or logical applied to
// a sparse array changes its class but leaves it sparse.
INSTANTIATE_TEST_SUITE_P(
    Sparse, LiteralValue,
    ::testing::Values(
        ValueCase{"sparse([1 0; 0 2])", D, 2, 2, false, true, {1, 0, 0, 2}, {}},
        ValueCase{"sparse([])", D, 0, 0, false, true, {}, {}},
        ValueCase{"sparse(zeros(2, 0))", D, 2, 0, false, true, {}, {}},
        ValueCase{"sparse(2, 3)", D, 2, 3, false, true, {0, 0, 0, 0, 0, 0}, {}},
        ValueCase{"sparse(0, 0)", D, 0, 0, false, true, {}, {}},
        ValueCase{"sparse([0 NaN -0])", D, 1, 3, false, true, {0, kNaN, 0}, {}},
        ValueCase{"sparse(logical([1 0 1]))", mxLOGICAL_CLASS, 1, 3, false, true, {1, 0, 1}, {}},
        ValueCase{"sparse(complex([0 1 0], [0 0 2]))", D, 1, 3, true, true, {0, 1, 0}, {0, 0, 2}},
        ValueCase{"sparse(sparse([1 0]))", D, 1, 2, false, true, {1, 0}, {}},
        ValueCase{"double(sparse(logical([0 1])))", D, 1, 2, false, true, {0, 1}, {}},
        ValueCase{"logical(sparse([0 3]))", mxLOGICAL_CLASS, 1, 2, false, true, {0, 1}, {}},
        ValueCase{"double(sparse([0 3]))", D, 1, 2, false, true, {0, 3}, {}}));

}  // namespace
}  // namespace vornalek::cli
