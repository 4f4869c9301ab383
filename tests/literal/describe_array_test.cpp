// SPDX-License-Identifier: MIT
// The readable form of arrays: of the arrays that literals make, and of
// arrays that only the array API makes (structs, multi-row text, unset
// cells).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/literal/literal.h"

namespace vornalek::cli {
namespace {

// Builds arrays, either by parsing a literal or through the array API, and compares their readable
// form with fixed text. Both parameterized suites share one case type and differ in the function
// called: describeArray gives the full form, describeBriefly the bounded one for messages. The
// plain tests fill arrays by hand, in column order and with some elements left unset, to reach
// forms that the literal tables do not.
struct DescribeCase {
    const char* text;
    const char* described;
};

void PrintTo(const DescribeCase& c, std::ostream* os) { *os << "literal " << c.text; }

class DescribeLiteral : public ::testing::TestWithParam<DescribeCase> {};
// A fixture of its own, because each table is bound to a fixture: sharing one would run every case
// through both functions.
class DescribeBriefly : public ::testing::TestWithParam<DescribeCase> {};

// The text is cut after 60 characters and "..." is added: "1x30 double: [" takes 14, so 23 zeros
// with their blanks fill the other 46. Past a certain number of elements the values are dropped
// altogether: 30 zeros are shown in part, 31 not at all. Elements inside cells count too, as two
// cells of 20 show. Text has a higher bound, with 56 characters echoed and 70 not. An all-zero
// 100x100 sparse array is still described whole, so its full size is not what counts.
TEST_P(DescribeBriefly, ShowsAtMostAnEcho) {
    ArrayPtr a = parseLiteral(GetParam().text);
    EXPECT_EQ(describeBriefly(a.get()), GetParam().described);
}

TEST_P(DescribeLiteral, ShowsSizeClassAndValues) {
    ArrayPtr a = parseLiteral(GetParam().text);
    EXPECT_EQ(describeArray(a.get()), GetParam().described);
}

// Sizes of text count 16-bit units, not bytes: a three-byte UTF-8 character is 1x1, while one
// beyond U+FFFF becomes a surrogate pair and is 1x2. Text that holds such a pair, a NUL or a line
// feed is written as char([...]) with unit values. Integer classes saturate, in the imaginary part
// too, so -Inf becomes -128 in int8. A zero imaginary part is still written once the array is
// complex, and its sign is kept. Sparse entries are listed by column, with row and column from 1.
INSTANTIATE_TEST_SUITE_P(
    Literals, DescribeLiteral,
    ::testing::Values(
        DescribeCase{"2", "1x1 double: 2"}, DescribeCase{"-0", "1x1 double: -0"},
        DescribeCase{"0.1", "1x1 double: 0.1"}, DescribeCase{"1e-7", "1x1 double: 1e-07"},
        DescribeCase{"123456789012", "1x1 double: 123456789012"},
        DescribeCase{"[Inf -Inf NaN]", "1x3 double: [Inf -Inf NaN]"},
        DescribeCase{"[0 10]", "1x2 double: [0 10]"},
        DescribeCase{"[0; 10]", "2x1 double: [0; 10]"},
        DescribeCase{"[1 2; 3 4]", "2x2 double: [1 2; 3 4]"}, DescribeCase{"[]", "0x0 double: []"},
        DescribeCase{"zeros(2, 0)", "2x0 double: []"},
        DescribeCase{"'out.txt'", "1x7 char: 'out.txt'"}, DescribeCase{"''", "0x0 char: ''"},
        DescribeCase{"'it''s'", "1x4 char: 'it''s'"},
        DescribeCase{"'\xE2\x82\xAC'", "1x1 char: '\xE2\x82\xAC'"},
        DescribeCase{"'\xC3\xA9'", "1x1 char: '\xC3\xA9'"},
        DescribeCase{"char([72 0 105])", "1x3 char: char([72 0 105])"},
        DescribeCase{"char(10)", "1x1 char: char(10)"},
        DescribeCase{"'\xF0\x9F\x98\x80'", "1x2 char: char([55357 56832])"},
        DescribeCase{"char(zeros(0, 3))", "0x3 char: ''"},
        DescribeCase{"true", "1x1 logical: true"},
        DescribeCase{"logical([1 0; 0 1])", "2x2 logical: [true false; false true]"},
        DescribeCase{"logical([])", "0x0 logical: []"},
        DescribeCase{"int8([-128 127])", "1x2 int8: [-128 127]"},
        DescribeCase{"uint8(200)", "1x1 uint8: 200"},
        DescribeCase{"int64(-9223372036854775808)", "1x1 int64: -9223372036854775808"},
        DescribeCase{"uint64(1e30)", "1x1 uint64: 18446744073709551615"},
        DescribeCase{"single(0.1)", "1x1 single: 0.1"},
        DescribeCase{"single(1e300)", "1x1 single: Inf"},
        DescribeCase{"complex(1, 2)", "1x1 complex double: 1+2i"},
        DescribeCase{"complex(0, 0)", "1x1 complex double: 0+0i"},
        DescribeCase{"[1+2i 3]", "1x2 complex double: [1+2i 3+0i]"},
        DescribeCase{"complex([1 -1], [-2 NaN])", "1x2 complex double: [1-2i -1+NaNi]"},
        DescribeCase{"complex(1, -0)", "1x1 complex double: 1-0i"},
        DescribeCase{"int8(complex(1, -Inf))", "1x1 complex int8: 1-128i"},
        DescribeCase{"sparse([0 5; -1 0])", "2x2 sparse double: (2,1) -1, (1,2) 5"},
        DescribeCase{"sparse(2, 3)", "2x3 sparse double: all zero"},
        DescribeCase{"sparse(logical([1 0 1]))", "1x3 sparse logical: (1,1) true, (1,3) true"},
        DescribeCase{"sparse(complex([0 1], [0 -2]))", "1x2 sparse complex double: (1,2) 1-2i"},
        DescribeCase{"{}", "0x0 cell: {}"},
        DescribeCase{"{1, 'a'; 2, [3 4]}",
                     "2x2 cell: {1x1 double: 1, 1x1 char: 'a'; 1x1 double: 2, 1x2 double: [3 4]}"},
        DescribeCase{"{{true}}", "1x1 cell: {1x1 cell: {1x1 logical: true}}"}));

// The form for messages: whole when short, escaped and cut when long, size
// and class alone when the array holds more than a few elements.
INSTANTIATE_TEST_SUITE_P(
    Briefly, DescribeBriefly,
    ::testing::Values(
        DescribeCase{"[0 10]", "1x2 double: [0 10]"},
        DescribeCase{"{1, 'a'}", "1x2 cell: {1x1 double: 1, 1x1 char: 'a'}"},
        DescribeCase{"'caf\xC3\xA9'", "1x4 char: 'caf\\xc3\\xa9'"},
        DescribeCase{"zeros(1, 30)",
                     "1x30 double: [0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ..."},
        DescribeCase{"zeros(1, 31)", "1x31 double"},
        DescribeCase{"zeros(1000)", "1000x1000 double"},
        DescribeCase{"complex(zeros(1000, 2))", "1000x2 complex double"},
        DescribeCase{"sparse(100, 100)", "100x100 sparse double: all zero"},
        DescribeCase{"sparse(ones(1, 100))", "1x100 sparse double"},
        DescribeCase{"{zeros(1, 20), zeros(1, 20)}", "1x2 cell"},
        DescribeCase{"{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{1}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}",
                     "1x1 cell"},
        DescribeCase{"'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'",
                     "1x70 char"},
        DescribeCase{"'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'",
                     "1x56 char: 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."}));

TEST(DescribeArray, NullReadsNull) { EXPECT_EQ(describeArray(nullptr), "null"); }

TEST(DescribeArray, TextRowsInBrackets) {
    const mwSize dims[2] = {2, 2};
    ArrayPtr a = owned(mxCreateCharArray(2, dims));
    // Row r, column c is at r + c * 2, so 'b' in row 0, column 1 goes to index 2.
    mxChar* units = mxGetChars(a.get());
    units[0] = 'a';  // column order: "ab" over "cd"
    units[1] = 'c';
    units[2] = 'b';
    units[3] = 'd';
    EXPECT_EQ(describeArray(a.get()), "2x2 char: ['ab'; 'cd']");
}

TEST(DescribeArray, UnsetCellElementsReadAsEmptyDouble) {
    ArrayPtr a = owned(mxCreateCellMatrix(1, 2));
    // Index 0 is left unset, which the API reports as a null pointer. The cell array takes
    // ownership of the scalar, so the scalar must not get an owner of its own.
    mxSetCell(a.get(), 1, mxCreateDoubleScalar(3));
    EXPECT_EQ(describeArray(a.get()), "1x2 cell: {0x0 double: [], 1x1 double: 3}");
}

TEST(DescribeArray, StructFieldsByName) {
    const char* names[2] = {"a", "b"};
    ArrayPtr one = owned(mxCreateStructMatrix(1, 1, 2, names));
    // The arguments after the array are the element index and then the field number, both from 0.
    mxSetFieldByNumber(one.get(), 0, 0, mxCreateDoubleScalar(1));
    mxSetFieldByNumber(one.get(), 0, 1, mxCreateString("x"));
    EXPECT_EQ(describeArray(one.get()), "1x1 struct: {a: 1x1 double: 1, b: 1x1 char: 'x'}");

    // A field count of 1 takes just the first of the two names.
    ArrayPtr two = owned(mxCreateStructMatrix(1, 2, 1, names));
    // Sets the field of the second element only; the first reads as an empty double. The
    // description numbers elements from 1, so index 1 is shown as (2).
    mxSetFieldByNumber(two.get(), 1, 0, mxCreateLogicalScalar(true));
    EXPECT_EQ(describeArray(two.get()),
              "1x2 struct: (1) {a: 0x0 double: []}, (2) {a: 1x1 logical: true}");

    // With no elements there is nothing to list, and the field names are not shown either.
    ArrayPtr none = owned(mxCreateStructMatrix(0, 0, 1, names));
    EXPECT_EQ(describeArray(none.get()), "0x0 struct");
}

TEST(DescribeArray, EveryNumericClassByName) {
    struct Named {
        mxClassID id;
        const char* described;
    };
    const Named classes[] = {
        {mxDOUBLE_CLASS, "1x1 double: 0"}, {mxSINGLE_CLASS, "1x1 single: 0"},
        {mxINT8_CLASS, "1x1 int8: 0"},     {mxUINT8_CLASS, "1x1 uint8: 0"},
        {mxINT16_CLASS, "1x1 int16: 0"},   {mxUINT16_CLASS, "1x1 uint16: 0"},
        {mxINT32_CLASS, "1x1 int32: 0"},   {mxUINT32_CLASS, "1x1 uint32: 0"},
        {mxINT64_CLASS, "1x1 int64: 0"},   {mxUINT64_CLASS, "1x1 uint64: 0"},
    };
    for (const Named& c : classes) {
        // mxCreateNumericMatrix fills the array with zeros, so one expected value serves all the
        // classes.
        ArrayPtr a = owned(mxCreateNumericMatrix(1, 1, c.id, mxREAL));
        EXPECT_EQ(describeArray(a.get()), c.described);
    }
}

}  // namespace
}  // namespace vornalek::cli
