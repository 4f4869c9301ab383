// SPDX-License-Identifier: MIT
// libmx arrays: every class and shape, raw data, text, copies, cells and
// structs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "gateway/host_interface.h"
#include "host/include/mx_api.h"
#include "host/mx/call_scope.h"
#include "support/arrays.h"

namespace {

// Checks that every array a test made is destroyed by its end.
class Arrays : public ::testing::Test {
protected:
    // The count is compared with its starting value rather than with zero, so arrays alive before
    // the test do not matter. TearDown also runs after a failed ASSERT, which leaves the test
    // early; a leak reported then may only follow from that first failure.
    void SetUp() override { baseline_ = mxHostLiveArrays(); }
    void TearDown() override { EXPECT_EQ(mxHostLiveArrays(), baseline_); }
    size_t baseline_ = 0;
};

struct ClassCase {
    mxClassID id;
    const char* name;
    size_t size;
};

const ClassCase kNumeric[] = {
    {mxDOUBLE_CLASS, "double", 8}, {mxSINGLE_CLASS, "single", 4}, {mxINT8_CLASS, "int8", 1},
    {mxUINT8_CLASS, "uint8", 1},   {mxINT16_CLASS, "int16", 2},   {mxUINT16_CLASS, "uint16", 2},
    {mxINT32_CLASS, "int32", 4},   {mxUINT32_CLASS, "uint32", 4}, {mxINT64_CLASS, "int64", 8},
    {mxUINT64_CLASS, "uint64", 8},
};

// Looks at bytes, so it serves every element class; a double of 0.0 has all bytes zero. A length
// of zero gives true.
bool allZero(const void* p, size_t bytes) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < bytes; ++i) {
        if (b[i] != 0) return false;
    }
    return true;
}

// The buffer starts full of 'X', so a missing terminator shows up as extra letters in the result.
// It is one byte longer than the length passed on, and the text is taken up to the first zero
// byte.
std::string text(const mxArray* a, size_t buflen, int* rc) {
    std::string buf(buflen + 1, 'X');
    *rc = mxGetString(a, &buf[0], buflen);
    return std::string(buf.c_str());
}

TEST_F(Arrays, DoubleMatrixRealAndComplex) {
    mxArray* r = mxCreateDoubleMatrix(3, 2, mxREAL);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(mxGetClassID(r), mxDOUBLE_CLASS);
    EXPECT_TRUE(mxIsDouble(r));
    EXPECT_EQ(mxGetM(r), 3u);
    EXPECT_EQ(mxGetN(r), 2u);
    EXPECT_EQ(mxGetNumberOfElements(r), 6u);
    EXPECT_FALSE(mxIsComplex(r));
    EXPECT_FALSE(mxIsEmpty(r));
    EXPECT_FALSE(mxIsSparse(r));
    EXPECT_TRUE(mxIsNumeric(r));
    ASSERT_NE(mxGetPr(r), nullptr);
    EXPECT_EQ(mxGetPi(r), nullptr);
    EXPECT_TRUE(allZero(mxGetPr(r), 6 * sizeof(double)));
    mxGetPr(r)[5] = 7.5;  // last element is in bounds
    // The scalar is the first element, so the 7.5 written to the last one does not show.
    EXPECT_EQ(mxGetScalar(r), 0.0);

    mxArray* c = mxCreateDoubleMatrix(2, 2, mxCOMPLEX);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(mxIsComplex(c));
    ASSERT_NE(mxGetPi(c), nullptr);
    // Real and imaginary parts lie in separate blocks and are not interleaved.
    EXPECT_NE(mxGetPi(c), mxGetPr(c));
    EXPECT_EQ(mxGetImagData(c), static_cast<void*>(mxGetPi(c)));
    EXPECT_TRUE(allZero(mxGetPi(c), 4 * sizeof(double)));
    mxDestroyArray(r);
    mxDestroyArray(c);
}

// The tests' pool of arrays destroys each array it was given once, however
// often it was given, and takes no null pointer.
TEST_F(Arrays, TestPoolHoldsEachArrayOnce) {
    {
        // The inner block ends the pool's life before the last count is taken, so its destructor
        // is what brings the count back.
        vornalek::test::ArrayPool pool;
        mxArray* a = pool.keep(mxCreateDoubleScalar(1));
        mxArray* b = pool.scalar(2);
        EXPECT_EQ(pool.keep(a), a);
        EXPECT_EQ(pool.keep(b), b);
        EXPECT_EQ(pool.keep(nullptr), nullptr);
        // Five arguments or requests went through the pool, but only two arrays exist: the repeats
        // and the null pointer add nothing.
        EXPECT_EQ(mxHostLiveArrays(), baseline_ + 2);
    }
    EXPECT_EQ(mxHostLiveArrays(), baseline_);
}

TEST_F(Arrays, EveryNumericClass) {
    for (const ClassCase& k : kNumeric) {
        // Adds the class name to any failure inside the loop, which would otherwise not tell which
        // class was at fault.
        SCOPED_TRACE(k.name);
        for (mxComplexity cx : {mxREAL, mxCOMPLEX}) {
            mxArray* a = mxCreateNumericMatrix(2, 3, k.id, cx);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(mxGetClassID(a), k.id);
            EXPECT_STREQ(mxGetClassName(a), k.name);
            EXPECT_EQ(mxGetElementSize(a), k.size);
            EXPECT_TRUE(mxIsNumeric(a));
            EXPECT_EQ(mxIsComplex(a), cx == mxCOMPLEX);
            EXPECT_EQ(mxGetNumberOfElements(a), 6u);
            ASSERT_NE(mxGetData(a), nullptr);
            EXPECT_TRUE(allZero(mxGetData(a), 6 * k.size));
            // Imaginary storage exists exactly when the array was made complex.
            EXPECT_EQ(cx == mxCOMPLEX, mxGetImagData(a) != nullptr);
            mxDestroyArray(a);
        }
    }
}

TEST_F(Arrays, LogicalCharCellStructAreNotNumeric) {
    mxArray* l = mxCreateLogicalMatrix(2, 2);
    mxArray* s = mxCreateString("ab");
    mxArray* c = mxCreateCellMatrix(1, 2);
    const char* names[] = {"x", "y"};
    mxArray* st = mxCreateStructMatrix(1, 1, 2, names);
    ASSERT_TRUE(l && s && c && st);
    for (const mxArray* a : {l, s, c, st}) EXPECT_FALSE(mxIsNumeric(a));
    EXPECT_TRUE(mxIsLogical(l));
    EXPECT_EQ(mxGetElementSize(l), sizeof(mxLogical));
    EXPECT_TRUE(mxIsChar(s));
    EXPECT_EQ(mxGetElementSize(s), sizeof(mxChar));
    EXPECT_TRUE(mxIsCell(c));
    EXPECT_TRUE(mxIsStruct(st));
    EXPECT_STREQ(mxGetClassName(l), "logical");
    EXPECT_STREQ(mxGetClassName(s), "char");
    EXPECT_STREQ(mxGetClassName(c), "cell");
    EXPECT_STREQ(mxGetClassName(st), "struct");
    // Cells and structs have no raw data.
    EXPECT_EQ(mxGetPr(c), nullptr);
    EXPECT_EQ(mxGetData(c), nullptr);
    EXPECT_EQ(mxGetPr(st), nullptr);
    EXPECT_EQ(mxGetData(st), nullptr);
    // Logical and char cannot be complex.
    EXPECT_EQ(mxCreateNumericMatrix(1, 1, mxLOGICAL_CLASS, mxCOMPLEX), nullptr);
    EXPECT_EQ(mxCreateNumericMatrix(1, 1, mxCHAR_CLASS, mxCOMPLEX), nullptr);
    // The numeric creator refuses the cell class even for real data; cells have a creator of their
    // own.
    EXPECT_EQ(mxCreateNumericMatrix(1, 1, mxCELL_CLASS, mxREAL), nullptr);
    for (mxArray* a : {l, s, c, st}) mxDestroyArray(a);
}

// mxGetPr returns the same address as mxGetData whatever the class, merely typed as double*. The
// pointer must be cast back to the element type before reading, whereas mxGetScalar converts by
// class and gives -5.0 for the int8 value.
TEST_F(Arrays, RawDataAliasesForNonDoubleClasses) {
    mxArray* i8 = mxCreateNumericMatrix(1, 3, mxINT8_CLASS, mxREAL);
    ASSERT_NE(i8, nullptr);
    EXPECT_EQ(static_cast<void*>(mxGetPr(i8)), mxGetData(i8));
    static_cast<int8_t*>(mxGetData(i8))[0] = -5;
    EXPECT_EQ(reinterpret_cast<int8_t*>(mxGetPr(i8))[0], -5);
    EXPECT_EQ(mxGetScalar(i8), -5.0);

    mxArray* s = mxCreateString("A");
    EXPECT_EQ(static_cast<void*>(mxGetPr(s)), static_cast<void*>(mxGetChars(s)));
    EXPECT_EQ(mxGetChars(s)[0], 'A');

    mxArray* l = mxCreateLogicalScalar(true);
    EXPECT_EQ(static_cast<void*>(mxGetPr(l)), static_cast<void*>(mxGetLogicals(l)));
    EXPECT_EQ(mxGetScalar(l), 1.0);

    mxArray* f = mxCreateNumericMatrix(1, 1, mxSINGLE_CLASS, mxCOMPLEX);
    EXPECT_EQ(static_cast<void*>(mxGetPi(f)), mxGetImagData(f));
    for (mxArray* a : {i8, s, l, f}) mxDestroyArray(a);
}

#if defined(__SANITIZE_ADDRESS__)
// The raw data has exactly its byte size: reading a double where a one-byte
// element lies is caught.
TEST(ArraysDeathTest, ReadingInt8AsDoubleOverruns) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The array holds one byte and the read takes eight, so the sanitizer ends the child process
    // that runs this statement. The volatile variable keeps the compiler from dropping a read
    // whose result is not used.
    EXPECT_DEATH(
        {
            mxArray* a = mxCreateNumericMatrix(1, 1, mxINT8_CLASS, mxREAL);
            volatile double v = mxGetPr(a)[0];
            (void)v;
        },
        "heap-buffer-overflow");
}
#endif

TEST_F(Arrays, EmptyArraysHaveNoData) {
    const mwSize shapes[][2] = {{0, 0}, {0, 4}, {4, 0}};
    for (const auto& sh : shapes) {
        // Made complex on purpose: an empty array has no imaginary data, yet must still report
        // itself as complex. A null mxGetPi therefore does not prove that an array is real.
        mxArray* d = mxCreateDoubleMatrix(sh[0], sh[1], mxCOMPLEX);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(mxIsEmpty(d));
        EXPECT_EQ(mxGetNumberOfElements(d), 0u);
        EXPECT_EQ(mxGetM(d), sh[0]);
        EXPECT_EQ(mxGetN(d), sh[1]);
        EXPECT_EQ(mxGetPr(d), nullptr);
        EXPECT_EQ(mxGetPi(d), nullptr);
        EXPECT_TRUE(mxIsComplex(d));
        // The scalar of an empty array is 0.0, without a read through the null data pointer.
        EXPECT_EQ(mxGetScalar(d), 0.0);
        mxArray* i = mxCreateNumericMatrix(sh[0], sh[1], mxUINT32_CLASS, mxREAL);
        EXPECT_EQ(mxGetData(i), nullptr);
        mxArray* c = mxCreateCellMatrix(sh[0], sh[1]);
        EXPECT_TRUE(mxIsEmpty(c));
        EXPECT_EQ(mxGetCell(c, 0), nullptr);
        mxArray* st = mxCreateStructMatrix(sh[0], sh[1], 0, nullptr);
        EXPECT_TRUE(mxIsEmpty(st));
        mxArray* l = mxCreateLogicalMatrix(sh[0], sh[1]);
        EXPECT_EQ(mxGetPr(l), nullptr);
        for (mxArray* a : {d, i, c, st, l}) mxDestroyArray(a);
    }
    mxArray* e = mxCreateString("");
    // An empty string is a 1-by-0 array, not 0-by-0.
    EXPECT_EQ(mxGetM(e), 1u);
    EXPECT_EQ(mxGetN(e), 0u);
    EXPECT_EQ(mxGetPr(e), nullptr);
    mxDestroyArray(e);
}

// Each product must be checked before memory is requested. In the first case the element count
// still fits, but eight bytes for each element do not. With int16, big / 2 + 1 elements of two
// bytes would wrap round to exactly 0, and an unchecked size would look like a tiny request.
TEST_F(Arrays, SizeOverflowGivesNull) {
    const mwSize big = std::numeric_limits<mwSize>::max();
    EXPECT_EQ(mxCreateDoubleMatrix(big / 4, 3, mxREAL), nullptr);
    EXPECT_EQ(mxCreateDoubleMatrix(big, big, mxREAL), nullptr);
    EXPECT_EQ(mxCreateNumericMatrix(big, 2, mxINT8_CLASS, mxREAL), nullptr);
    EXPECT_EQ(mxCreateNumericMatrix(big / 2 + 1, 1, mxINT16_CLASS, mxREAL), nullptr);
    EXPECT_EQ(mxCreateLogicalMatrix(big, 2), nullptr);
    EXPECT_EQ(mxCreateCellMatrix(big, 2), nullptr);
    EXPECT_EQ(mxCreateSparse(big, big, 1, mxREAL), nullptr);
    EXPECT_EQ(mxCreateSparse(2, 2, big, mxREAL), nullptr);
    // The column index needs one entry more than there are columns, so this column count overflows
    // when one is added.
    EXPECT_EQ(mxCreateSparse(1, big, 1, mxREAL), nullptr);
    // The leading zero makes the element count 0, but the overflow in the other dimensions is
    // refused all the same.
    const mwSize dims[] = {0, big, big};
    EXPECT_EQ(mxCreateNumericArray(3, dims, mxDOUBLE_CLASS, mxREAL), nullptr);
}

TEST_F(Arrays, Sparse) {
    mxArray* s = mxCreateSparse(4, 3, 5, mxCOMPLEX);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(mxIsSparse(s));
    EXPECT_TRUE(mxIsDouble(s));
    EXPECT_TRUE(mxIsComplex(s));
    // The element count is that of the full shape, 4 times 3, whatever the room for nonzeros.
    EXPECT_EQ(mxGetNumberOfElements(s), 12u);
    EXPECT_EQ(mxGetNzmax(s), 5u);
    ASSERT_NE(mxGetPr(s), nullptr);
    ASSERT_NE(mxGetPi(s), nullptr);
    ASSERT_NE(mxGetIr(s), nullptr);
    ASSERT_NE(mxGetJc(s), nullptr);
    // Three columns need four entries, because the entry after a column's own marks where it ends.
    EXPECT_TRUE(allZero(mxGetJc(s), 4 * sizeof(mwIndex)));
    EXPECT_TRUE(allZero(mxGetIr(s), 5 * sizeof(mwIndex)));
    EXPECT_TRUE(allZero(mxGetPr(s), 5 * sizeof(double)));
    EXPECT_EQ(mxGetScalar(s), 0.0);
    // One nonzero, at (2, 1).
    mxGetPr(s)[0] = 9.0;
    mxGetIr(s)[0] = 2;
    // The column index becomes 0, 0, 1, 1. Column 1 runs from entry 0 up to entry 1 and so owns
    // the one value, while columns 0 and 2 are empty.
    mxGetJc(s)[2] = mxGetJc(s)[3] = 1;
    // For a sparse array the scalar is the first stored value, here 9, although the element at (0,
    // 0) is zero.
    EXPECT_EQ(mxGetScalar(s), 9.0);

    mxArray* d = mxDuplicateArray(s);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(mxIsSparse(d));
    // The copy keeps the room for five nonzeros and is not trimmed to the one in use.
    EXPECT_EQ(mxGetNzmax(d), 5u);
    EXPECT_EQ(mxGetIr(d)[0], 2u);
    EXPECT_EQ(mxGetJc(d)[3], 1u);
    EXPECT_NE(mxGetPr(d), mxGetPr(s));

    mxArray* z = mxCreateSparse(2, 2, 0, mxREAL);  // room for one at least
    EXPECT_EQ(mxGetNzmax(z), 1u);
    EXPECT_EQ(mxGetPi(z), nullptr);

    mxArray* l = mxCreateSparseLogicalMatrix(3, 3, 2);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(mxIsLogical(l));
    EXPECT_TRUE(mxIsSparse(l));
    EXPECT_EQ(static_cast<void*>(mxGetPr(l)), static_cast<void*>(mxGetLogicals(l)));

    mxArray* e = mxCreateSparse(0, 3, 4, mxREAL);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(mxIsEmpty(e));
    EXPECT_EQ(mxGetPr(e), nullptr);
    // An empty sparse array has no values but still has its column index.
    EXPECT_NE(mxGetJc(e), nullptr);

    mxArray* full = mxCreateDoubleMatrix(2, 3, mxREAL);
    EXPECT_EQ(mxGetIr(full), nullptr);
    EXPECT_EQ(mxGetJc(full), nullptr);
    // For a full array this is simply the element count, 2 times 3.
    EXPECT_EQ(mxGetNzmax(full), 6u);
    for (mxArray* a : {s, d, z, l, e, full}) mxDestroyArray(a);
}

// The buffer length counts the terminator: "hello" needs 6, and a length of 5 leaves room for
// "hell" with result 1. A length of 0 must not write at all, not even the terminator.
TEST_F(Arrays, CharArraysAndStrings) {
    mxArray* s = mxCreateString("hello");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(mxGetM(s), 1u);
    EXPECT_EQ(mxGetN(s), 5u);
    int rc = -1;
    EXPECT_EQ(text(s, 6, &rc), "hello");  // exact fit
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(text(s, 100, &rc), "hello");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(text(s, 5, &rc), "hell");  // cut
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(text(s, 1, &rc), "");
    EXPECT_EQ(rc, 1);
    char untouched = 'X';
    EXPECT_EQ(mxGetString(s, &untouched, 0), 1);
    EXPECT_EQ(untouched, 'X');

    // UTF-8 text becomes its UTF-16 code units; bytes that are no UTF-8
    // become U+FFFD.
    mxArray* hi = mxCreateString("\xc3\xa9\xe2\x98\xba\xf0\x9f\x98\x80\xff");
    // The ten bytes are characters of two, three and four bytes and one stray byte. They give 1,
    // 1, 2 and 1 units, since the four-byte character becomes a surrogate pair.
    ASSERT_EQ(mxGetN(hi), 5u);
    EXPECT_EQ(mxGetChars(hi)[0], 0xe9);
    EXPECT_EQ(mxGetChars(hi)[1], 0x263a);
    EXPECT_EQ(mxGetChars(hi)[2], 0xd83d);
    EXPECT_EQ(mxGetChars(hi)[3], 0xde00);
    EXPECT_EQ(mxGetChars(hi)[4], 0xfffd);
    mxDestroyArray(hi);

    // Column order.
    const mwSize dims[] = {2, 2};
    mxArray* m = mxCreateCharArray(2, dims);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(mxIsChar(m));
    mxChar* u = mxGetChars(m);
    u[0] = 'a';  // (0,0)
    u[1] = 'c';  // (1,0)
    u[2] = 'b';  // (0,1)
    u[3] = 'd';  // (1,1)
    // Text is read in memory order, down each column, so the rows "ab" and "cd" come out as
    // "acbd".
    EXPECT_EQ(text(m, 5, &rc), "acbd");
    EXPECT_EQ(rc, 0);

    // Not a char array: empty text, result 1.
    mxArray* d = mxCreateDoubleScalar(65.0);
    EXPECT_EQ(text(d, 8, &rc), "");
    EXPECT_EQ(rc, 1);
    mxArray* e = mxCreateString("");
    EXPECT_EQ(text(e, 1, &rc), "");
    // The text is empty here as it is for the double array above; only the result tells a valid
    // empty string from an array that is not char.
    EXPECT_EQ(rc, 0);
    for (mxArray* a : {s, m, d, e}) mxDestroyArray(a);
}

// mxGetString writes the host's multi-byte text (UTF-8 here): whole
// characters only, and result 1 when a character is cut off or has no form.
struct HostTextCase {
    const char* name;
    std::u16string units;
    // Counted in bytes of the output with its terminator, not in UTF-16 units: "rec.txt" needs 8,
    // and a surrogate pair needs 4 + 1 = 5.
    size_t buflen;
    std::string text;
    int rc;
};

void PrintTo(const HostTextCase& c, std::ostream* os) { *os << c.name; }

class HostText : public ::testing::TestWithParam<HostTextCase> {};

// The array is filled unit by unit rather than through mxCreateString, because a lone surrogate
// could not be given as valid UTF-8 text.
TEST_P(HostText, MxGetStringWritesUtf8) {
    const HostTextCase& c = GetParam();
    const mwSize dims[] = {1, c.units.size()};
    mxArray* a = mxCreateCharArray(2, dims);
    ASSERT_NE(a, nullptr);
    std::copy(c.units.begin(), c.units.end(), mxGetChars(a));
    int rc = -1;
    EXPECT_EQ(text(a, c.buflen, &rc), c.text);
    EXPECT_EQ(rc, c.rc);
    mxDestroyArray(a);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostText,
    ::testing::Values(
        HostTextCase{"Ascii", u"rec.txt", 8, "rec.txt", 0},
        HostTextCase{"TwoAndThreeBytes", u"\u00e9\u263a.txt", 10, "\xc3\xa9\xe2\x98\xba.txt", 0},
        HostTextCase{"SurrogatePair", u"\U0001F600", 5, "\xf0\x9f\x98\x80", 0},
        HostTextCase{"Euro", u"%g\u20ac", 6, "%g\xe2\x82\xac", 0},
        // A character that does not fit is left out whole.
        HostTextCase{"CutBeforeACharacter", u"a\u263a", 3, "a", 1},
        HostTextCase{"CutBeforeAPair", u"a\U0001F600", 5, "a", 1},
        // An unpaired surrogate has no form in UTF-8: an empty text.
        HostTextCase{"LoneHighSurrogate", std::u16string(u"ab") + char16_t{0xd800}, 8, "", 1},
        HostTextCase{"LoneLowSurrogate", std::u16string(1, char16_t{0xdc00}) + u"ab", 8, "", 1}),
    [](const ::testing::TestParamInfo<HostTextCase>& p) { return p.param.name; });

TEST_F(Arrays, TheAllocationSwitchRefusesTheNthAllocation) {
    // Each array: its record, then its storage.
    mxHostFailAllocation(2);
    // The record is allocated and its storage refused, so the creator must also give the record
    // back; the fixture's count of live arrays checks that.
    EXPECT_EQ(mxCreateDoubleMatrix(2, 2, mxREAL), nullptr);
    // The refused request is counted too. The switch acts once, so the same call succeeds right
    // afterwards.
    EXPECT_EQ(mxHostAllocationCount(), 2u);
    mxArray* a = mxCreateDoubleMatrix(2, 2, mxREAL);
    EXPECT_NE(a, nullptr);
    mxHostFailAllocation(1);
    EXPECT_EQ(mxCalloc(1, 8), nullptr);
    void* p = mxMalloc(8);
    EXPECT_NE(p, nullptr);
    mxHostFailAllocation(1);
    EXPECT_EQ(mxDuplicateArray(a), nullptr);
    // Zero refuses nothing but starts the count again, so the 2 below belongs to the copy alone.
    mxHostFailAllocation(0);
    mxArray* copy = mxDuplicateArray(a);
    EXPECT_NE(copy, nullptr);
    EXPECT_EQ(mxHostAllocationCount(), 2u);
    mxFree(p);
    mxDestroyArray(copy);
    mxDestroyArray(a);
}

TEST_F(Arrays, DimensionsBeyondTwo) {
    const mwSize dims[] = {2, 3, 4, 1};
    mxArray* a = mxCreateNumericArray(4, dims, mxUINT8_CLASS, mxREAL);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(mxGetNumberOfDimensions(a), 3u);  // trailing singleton dropped
    EXPECT_EQ(mxGetDimensions(a)[2], 4u);
    EXPECT_EQ(mxGetM(a), 2u);
    // The column count takes in every dimension after the first: 3 times 4 gives 12.
    EXPECT_EQ(mxGetN(a), 12u);
    EXPECT_EQ(mxGetNumberOfElements(a), 24u);
    const mwSize one[] = {5};
    mxArray* c = mxCreateCharArray(1, one);
    // A single dimension is read as a column, so {5} becomes 5-by-1.
    EXPECT_EQ(mxGetM(c), 5u);
    EXPECT_EQ(mxGetN(c), 1u);
    mxDestroyArray(a);
    mxDestroyArray(c);
}

TEST_F(Arrays, Scalars) {
    mxArray* d = mxCreateDoubleScalar(-2.25);
    EXPECT_EQ(mxGetScalar(d), -2.25);
    EXPECT_EQ(mxGetPr(d)[0], -2.25);
    mxArray* u = mxCreateNumericMatrix(1, 1, mxUINT16_CLASS, mxREAL);
    *static_cast<uint16_t*>(mxGetData(u)) = 65535;
    EXPECT_EQ(mxGetScalar(u), 65535.0);
    mxArray* s = mxCreateString("A");
    // A char scalar is its character code, 65 for 'A'.
    EXPECT_EQ(mxGetScalar(s), 65.0);
    mxDestroyArray(d);
    mxDestroyArray(u);
    mxDestroyArray(s);
}

TEST(ArraysFinite, IsFinite) {
    EXPECT_TRUE(mxIsFinite(0.0));
    EXPECT_TRUE(mxIsFinite(-1e308));
    EXPECT_FALSE(mxIsFinite(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(mxIsFinite(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(mxIsFinite(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(Arrays, CellsAndStructs) {
    mxArray* c = mxCreateCellMatrix(2, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(mxGetCell(c, 0), nullptr);
    mxArray* s = mxCreateString("in");
    mxSetCell(c, 1, s);
    // The cell holds the very array it was given, not a copy, so from here on the cell owns it and
    // it must not be destroyed separately.
    EXPECT_EQ(mxGetCell(c, 1), s);
    EXPECT_EQ(mxGetCell(c, 2), nullptr);  // out of range

    const char* names[] = {"alpha", "beta"};
    mxArray* st = mxCreateStructMatrix(1, 2, 2, names);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(mxGetNumberOfFields(st), 2);
    EXPECT_STREQ(mxGetFieldNameByNumber(st, 1), "beta");
    EXPECT_EQ(mxGetFieldNameByNumber(st, 2), nullptr);
    mxArray* v = mxCreateDoubleScalar(3.0);
    // The element index comes before the field number: this sets "alpha" of the second element and
    // leaves the first element's "alpha" null.
    mxSetFieldByNumber(st, 1, 0, v);
    EXPECT_EQ(mxGetFieldByNumber(st, 1, 0), v);
    EXPECT_EQ(mxGetField(st, 1, "alpha"), v);
    EXPECT_EQ(mxGetField(st, 0, "alpha"), nullptr);
    EXPECT_EQ(mxGetField(st, 1, "gamma"), nullptr);
    // Puts the struct inside the cell, so that copying and destroying must go through two levels
    // to reach v.
    mxSetCell(c, 0, st);

    // Deep copy: nothing is shared.
    mxArray* d = mxDuplicateArray(c);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(mxGetCell(d, 1), nullptr);
    EXPECT_NE(mxGetCell(d, 1), s);
    int rc = -1;
    EXPECT_EQ(text(mxGetCell(d, 1), 8, &rc), "in");
    const mxArray* dst = mxGetCell(d, 0);
    ASSERT_NE(dst, nullptr);
    EXPECT_STREQ(mxGetFieldNameByNumber(dst, 0), "alpha");
    mxArray* dv = mxGetFieldByNumber(dst, 1, 0);
    ASSERT_NE(dv, nullptr);
    EXPECT_NE(dv, v);
    // Writing to the copy and finding 3.0 still in the original shows that the data itself was
    // copied, not only the array around it.
    mxGetPr(dv)[0] = 4.0;
    EXPECT_EQ(mxGetScalar(v), 3.0);

    mxDestroyArray(c);  // deep: s, st and v go with it
    mxDestroyArray(d);
    mxDestroyArray(nullptr);
}

// Real and imaginary parts are marked at different places, index 3 and index 2, so a copy that
// mixes them up or drops one is noticed.
TEST_F(Arrays, DuplicateKeepsClassShapeAndData) {
    mxArray* a = mxCreateNumericMatrix(2, 2, mxINT32_CLASS, mxCOMPLEX);
    static_cast<int32_t*>(mxGetData(a))[3] = 17;
    static_cast<int32_t*>(mxGetImagData(a))[2] = -3;
    mxArray* b = mxDuplicateArray(a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(mxGetClassID(b), mxINT32_CLASS);
    EXPECT_TRUE(mxIsComplex(b));
    EXPECT_EQ(static_cast<int32_t*>(mxGetData(b))[3], 17);
    EXPECT_EQ(static_cast<int32_t*>(mxGetImagData(b))[2], -3);
    EXPECT_NE(mxGetData(b), mxGetData(a));
    mxArray* e = mxCreateDoubleMatrix(0, 3, mxREAL);
    mxArray* f = mxDuplicateArray(e);
    // A copy of an empty array keeps its 0-by-3 shape, though there is no data to copy.
    EXPECT_EQ(mxGetN(f), 3u);
    EXPECT_EQ(mxGetPr(f), nullptr);
    for (mxArray* x : {a, b, e, f}) mxDestroyArray(x);
}

}  // namespace
