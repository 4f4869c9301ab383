// SPDX-License-Identifier: MIT
// The argument checks of a sizes or command-line call through the module's
// mexFunction: which message a user sees for each shape and class of the
// arguments, and that a failed check writes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/record/host_block.h"
#include "module/loaded_module.h"
#include "support/arrays.h"
#include "support/calls.h"
#include "support/gateway_messages.h"

namespace {

using namespace vornalek::test;
using vornalek::host::HostBlock;

// Calls the module's mexFunction with hand-built argument lists and compares the message, the
// returned sizes vector and the host's SimStruct with what each case expects. The checks are
// covered in the order they apply: argument counts, then FLAG, then the handshake in the second
// argument, which decides whether the answer goes into a host SimStruct or comes back as a
// command-line result, and last the model name. Tables hold the cases, and arrays are made only
// inside a running test, from the pool of its fixture.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using MakeFlag = std::function<const mxArray*(ArrayPool&)>;

// Returns a recipe and not an array, because the case tables are built before any fixture, and so
// any pool, exists.
MakeFlag doubleFlag(double v) {
    return [v](ArrayPool& p) { return p.scalar(v); };
}
template <class T>
MakeFlag classFlag(mxClassID cls, T v) {
    // Captures by copy, since the function outlives this call.
    return [cls, v](ArrayPool& p) { return p.numeric<T>(cls, v); };
}
// A 1-by-1 sparse double with no stored element: the value 0.
const mxArray* sparseZero(ArrayPool& p) { return p.keep(mxCreateSparse(1, 1, 1, mxREAL)); }

// FLAG is the fourth right-hand argument; the three zeros before it are fillers that form no
// handshake, so the call counts as a command-line one.
std::vector<const mxArray*> withFlag(ArrayPool& p, const mxArray* flag) {
    return {p.scalar(0), p.scalar(0), p.scalar(0), flag};
}

// Test names from the cases' own names.
struct CaseName {
    // A template, so that one functor serves the parameter type of each suite. GoogleTest requires
    // the names to be unique within a suite and to be made of letters, digits and underscores,
    // which the tables below must keep to.
    template <class Info>
    std::string operator()(const Info& i) const {
        return i.param.name;
    }
};

class ModuleTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a null handle is not
    // called.
    void SetUp() override { ASSERT_NE(fn, nullptr) << modulePath(); }
    mexFunctionHandle fn = moduleMexFunction();
    // GoogleTest builds a new fixture for each test, so no arrays are shared between tests.
    ArrayPool pool;
};

// ---- Count checks come first, in their order ----

struct CountCase {
    const char* name;
    int nlhs;
    int nrhs;
    bool badFlag;  // FLAG would fail too
    // Holds the address, not a copy, so building the table does not read a string that may not
    // have been initialized yet.
    const std::string* message;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// Some cases break two rules at once to fix the order: with 3 right-hand and 2 left-hand arguments
// the right-hand count is reported, and with 2 left-hand arguments and a bad FLAG the left-hand
// count is.
const CountCase kCountCases[] = {
    {"three_rhs_two_lhs", 2, 3, false, &kTooFewRhs}, {"no_rhs", 0, 0, false, &kTooFewRhs},
    {"three_rhs", 1, 3, false, &kTooFewRhs},         {"two_lhs", 2, 4, false, &kTooManyLhs},
    {"two_lhs_bad_flag", 2, 4, true, &kTooManyLhs},  {"five_lhs", 5, 9, false, &kTooManyLhs},
};

// ModuleTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CountTest : public ModuleTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, RaisesTheFirstFailingCheckOnly) {
    const CountCase& c = GetParam();
    std::vector<const mxArray*> args;
    // Index 3 is FLAG. The value 2.5 is refused on its own in the FLAG table, so a count message
    // here shows that the count is checked earlier.
    for (int i = 0; i < c.nrhs; ++i) args.push_back(pool.scalar(i == 3 && c.badFlag ? 2.5 : 0));
    SizesAnswer answer = sizesCall(fn, c.nlhs, args);
    // Fatal, because the next line dereferences the message.
    ASSERT_TRUE(answer.message);
    EXPECT_EQ(*answer.message, *c.message);
    EXPECT_FALSE(answer.sizes);
    EXPECT_FALSE(answer.otherSlotsWritten);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountTest, testing::ValuesIn(kCountCases), CaseName());

// ---- FLAG: shape, class and value ----

struct FlagCase {
    const char* name;
    MakeFlag flag;
    const std::string* message;  // null: accepted, the sizes vector comes back
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

// There are two kinds of refusal. A FLAG of the wrong shape or class, or whose value is no int32,
// gets kFlagInteger; an int32 other than 0 gets kInvalidFlagPassed. So 2147483647 is an invalid
// flag, while 2147483648 is not an integer flag at all. The same split holds for the other numeric
// classes: uint8 255 fits an int32, uint32 4294967295 does not.
const FlagCase kFlagCases[] = {
    // Shape and class
    {"row_of_two",
     [](ArrayPool& p) {
         // Both elements are 0, an accepted value, so only the shape can cause the refusal.
         return p.row({0, 0});
     },
     &kFlagInteger},
    {"empty", [](ArrayPool& p) { return p.matrix(0, 0); }, &kFlagInteger},
    {"complex_zero", [](ArrayPool& p) { return p.complexScalar(0, 0); }, &kFlagInteger},
    {"logical_false", [](ArrayPool& p) { return p.logical(false); }, &kFlagInteger},
    {"char", [](ArrayPool& p) { return p.text("0"); }, &kFlagInteger},
    {"cell", [](ArrayPool& p) { return p.cell(); }, &kFlagInteger},
    // Double values
    {"zero", doubleFlag(0), nullptr},
    {"negative_zero", doubleFlag(-0.0), nullptr},
    {"two_and_a_half", doubleFlag(2.5), &kFlagInteger},
    {"ten_to_the_ten", doubleFlag(1e10), &kFlagInteger},
    {"infinite", doubleFlag(kInf), &kFlagInteger},
    {"minus_infinite", doubleFlag(-kInf), &kFlagInteger},
    {"not_a_number", doubleFlag(kNaN), &kFlagInteger},
    {"just_above_int32", doubleFlag(2147483648.0), &kFlagInteger},
    {"just_below_int32", doubleFlag(-2147483649.0), &kFlagInteger},
    {"one", doubleFlag(1), &kInvalidFlagPassed},
    {"int32_min", doubleFlag(-2147483648.0), &kInvalidFlagPassed},
    {"int32_max", doubleFlag(2147483647.0), &kInvalidFlagPassed},
    {"engine_flag", doubleFlag(104), &kInvalidFlagPassed},
    // Other numeric classes: the one element, in its own class
    {"int8_zero", classFlag<int8_t>(mxINT8_CLASS, 0), nullptr},
    {"uint64_zero", classFlag<uint64_t>(mxUINT64_CLASS, 0), nullptr},
    {"single_negative_zero", classFlag<float>(mxSINGLE_CLASS, -0.0f), nullptr},
    {"int16_minus_one", classFlag<int16_t>(mxINT16_CLASS, -1), &kInvalidFlagPassed},
    {"uint8_max", classFlag<uint8_t>(mxUINT8_CLASS, 255), &kInvalidFlagPassed},
    {"int32_min_class", classFlag<int32_t>(mxINT32_CLASS, INT32_MIN), &kInvalidFlagPassed},
    {"int64_int32_min", classFlag<int64_t>(mxINT64_CLASS, INT32_MIN), &kInvalidFlagPassed},
    {"uint32_max", classFlag<uint32_t>(mxUINT32_CLASS, UINT32_MAX), &kFlagInteger},
    {"int64_beyond_int32", classFlag<int64_t>(mxINT64_CLASS, int64_t{1} << 40), &kFlagInteger},
    {"uint64_max", classFlag<uint64_t>(mxUINT64_CLASS, UINT64_MAX), &kFlagInteger},
    {"single_half", classFlag<float>(mxSINGLE_CLASS, 0.5f), &kFlagInteger},
    {"single_seven", classFlag<float>(mxSINGLE_CLASS, 7.0f), &kInvalidFlagPassed},
    // Sparse doubles: the stored element, or 0 when none is stored
    {"sparse_stored_five", [](ArrayPool& p) { return p.sparseScalar(5); }, &kInvalidFlagPassed},
    {"sparse_stored_zero", [](ArrayPool& p) { return p.sparseScalar(0); }, nullptr},
    {"sparse_nothing_stored", sparseZero, nullptr},
};

class FlagTest : public ModuleTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(FlagTest, MessageOrSizesVector) {
    const FlagCase& c = GetParam();
    SizesAnswer answer = sizesCall(fn, 1, withFlag(pool, c.flag(pool)));
    if (c.message) {
        ASSERT_TRUE(answer.message);
        EXPECT_EQ(*answer.message, *c.message);
        EXPECT_FALSE(answer.sizes);
    } else {
        // The streamed text is evaluated only if the check fails, and then there is a message to
        // dereference.
        EXPECT_FALSE(answer.message) << *answer.message;
        ASSERT_TRUE(answer.sizes);
        EXPECT_EQ(answer.sizes->size(), 38u);
    }
    EXPECT_FALSE(answer.otherSlotsWritten);
}

INSTANTIATE_TEST_SUITE_P(Flags, FlagTest, testing::ValuesIn(kFlagCases), CaseName());

// ---- Handshake ----

bool untouched(const HostBlock& block) {
    const SimStruct* S = block.simstruct();
    // Looks at the raw bytes, so a newly added method pointer is covered without a change here.
    const unsigned char* methods = reinterpret_cast<const unsigned char*>(&S->methods);
    for (std::size_t i = 0; i < sizeof S->methods; ++i) {
        if (methods[i] != 0) return false;
    }
    // Only methods and sizes are compared with zero, so a test may set other fields, such as
    // modelName, and still use this check.
    for (int32_t entry : S->sizes) {
        if (entry != 0) return false;
    }
    return true;
}

struct HandshakeCase {
    const char* name;
    // The second right-hand argument, given the host SimStruct's address.
    std::function<const mxArray*(ArrayPool&, double)> candidate;
    // When false, the candidate is expected to be passed over without an error, and the call
    // answered as a command-line one.
    bool hostCall;  // a sizes call on the host's SimStruct, else a command-line call
};
void PrintTo(const HandshakeCase& c, std::ostream* os) { *os << c.name; }

// Builds the classes and complexities that the pool calls in the table do not cover. Any class but
// double is filled as single, with two floats copied over the data, so another element type would
// need its own branch.
const mxArray* twoRowsOf(ArrayPool& p, mxClassID cls, mxComplexity complexity, double a, double b) {
    mxArray* m = p.keep(mxCreateNumericMatrix(2, 1, cls, complexity));
    if (cls == mxDOUBLE_CLASS) {
        mxGetPr(m)[0] = a;
        mxGetPr(m)[1] = b;
    } else {
        float values[2] = {static_cast<float>(a), static_cast<float>(b)};
        std::memcpy(mxGetData(m), values, sizeof values);
    }
    return m;
}

// A handshake is a real, full double matrix of exactly two rows and at least one column, with the
// address and then the version level at the top of the first column. Most rejected cases break one
// of these conditions and keep the rest, so that each condition is tested by itself.
const HandshakeCase kHandshakeCases[] = {
    {"column",
     [](ArrayPool& p, double a) {
         return p.column({a, kVersionLevel2});
     },
     true},
    {"two_by_three",
     [](ArrayPool& p, double a) {
         // The first two values fill the first column; the other columns are expected to be
         // ignored.
         return p.matrix(2, 3, {a, kVersionLevel2, 7, 8, 9, 10});
     },
     true},
    {"three_rows",
     [](ArrayPool& p, double a) {
         return p.column({a, kVersionLevel2, 0});
     },
     false},
    {"one_row",
     [](ArrayPool& p, double a) {
         // The same two numbers as in the accepted column, laid out as a row.
         return p.row({a, kVersionLevel2});
     },
     false},
    {"two_rows_no_columns", [](ArrayPool& p, double) { return p.matrix(2, 0); }, false},
    {"version_and_a_half",
     [](ArrayPool& p, double a) {
         return p.column({a, kVersionLevel2 + 0.5});
     },
     false},
    {"single_data",
     [](ArrayPool& p, double a) { return twoRowsOf(p, mxSINGLE_CLASS, mxREAL, a, kVersionLevel2); },
     false},
    {"complex",
     [](ArrayPool& p, double a) {
         return twoRowsOf(p, mxDOUBLE_CLASS, mxCOMPLEX, a, kVersionLevel2);
     },
     false},
    {"sparse", [](ArrayPool& p, double) { return p.keep(mxCreateSparse(2, 1, 2, mxREAL)); }, false},
    {"char_two_rows",
     [](ArrayPool& p, double) {
         mwSize dims[2] = {2, 1};
         return p.keep(mxCreateCharArray(2, dims));
     },
     false},
    {"address_zero",
     [](ArrayPool& p, double) {
         return p.column({0, kVersionLevel2});
     },
     false},
    {"address_negative",
     [](ArrayPool& p, double) {
         return p.column({-1, kVersionLevel2});
     },
     false},
    {"address_nan",
     [](ArrayPool& p, double) {
         return p.column({kNaN, kVersionLevel2});
     },
     false},
    {"address_beyond_range",
     [](ArrayPool& p, double) {
         // 1e30 is far beyond a 64-bit address, which ends near 1.8e19, so it has to be refused
         // before any conversion to a pointer.
         return p.column({1e30, kVersionLevel2});
     },
     false},
};

class HandshakeTest : public ModuleTest, public testing::WithParamInterface<HandshakeCase> {};

TEST_P(HandshakeTest, DecidesBetweenSizesAndCommandLineCall) {
    const HandshakeCase& c = GetParam();
    HostBlock block;
    // The block must exist before the candidate is made, because the candidate carries the address
    // of its SimStruct.
    const mxArray* candidate = c.candidate(pool, addressAsDouble(block.simstruct()));
    SizesAnswer answer =
        sizesCall(fn, 1, {pool.scalar(0), candidate, pool.scalar(0), pool.scalar(0)});
    // A rejected handshake is no error: both kinds of call must return a sizes vector.
    ASSERT_FALSE(answer.message) << *answer.message;
    ASSERT_TRUE(answer.sizes);
    if (c.hostCall) {
        // In a host call the version and the method pointers are written into the host's own
        // SimStruct.
        EXPECT_EQ(block.simstruct()->sizes[SIZES_VERSION], 5200229);
        EXPECT_NE(block.simstruct()->methods.mdlInitializeSizes, nullptr);
    } else {
        // In a command-line call the host's block stays as it was, and the version is found in the
        // returned vector, as a double.
        EXPECT_TRUE(untouched(block));
        EXPECT_EQ((*answer.sizes)[SIZES_VERSION], 5200229.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Handshakes, HandshakeTest, testing::ValuesIn(kHandshakeCases), CaseName());

// ---- Failed checks leave the host's SimStruct untouched ----

SizesAnswer hostSizesCall(mexFunctionHandle fn, ArrayPool& pool, HostBlock& block,
                          const mxArray* flag) {
    // The same form as the accepted "column" case, so whatever is refused in these tests is not
    // the handshake.
    const mxArray* handshake = pool.column({addressAsDouble(block.simstruct()), kVersionLevel2});
    return sizesCall(fn, 1, {pool.scalar(0), handshake, pool.scalar(0), flag});
}

// FLAG 1 is an int32 but not 0, so it is refused although the handshake is valid, and this must
// happen before anything is stored through the address.
TEST_F(ModuleTest, FlagFailureWithHandshakeWritesNothing) {
    HostBlock block;
    SizesAnswer answer = hostSizesCall(fn, pool, block, pool.scalar(1));
    ASSERT_TRUE(answer.message);
    EXPECT_EQ(*answer.message, kInvalidFlagPassed);
    EXPECT_FALSE(answer.sizes);
    EXPECT_TRUE(untouched(block));
}

struct NameCase {
    const char* name;
    std::string modelName;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// The name must match as a whole and in case: a capital letter, one character too many or no name
// at all is each a mismatch.
const NameCase kNameCases[] = {
    {"other_case", "Vornalek"},
    {"other_name", "recorder"},
    {"prefix", "vornalek2"},
    {"empty", ""},
    {"long_name_is_cut", std::string(300, 'x')},
};

class NameTest : public ModuleTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, MismatchShowsTheHostNameAndWritesNothing) {
    HostBlock block(GetParam().modelName);
    SizesAnswer answer = hostSizesCall(fn, pool, block, pool.scalar(0));
    ASSERT_TRUE(answer.message);
    // The message is expected to be cut to 255 characters. The name of 300 characters exceeds that
    // by itself, so its message loses its end; substr leaves shorter messages whole.
    EXPECT_EQ(*answer.message, nameMismatch(GetParam().modelName).substr(0, 255));
    EXPECT_FALSE(answer.sizes);
    EXPECT_TRUE(untouched(block));
}

INSTANTIATE_TEST_SUITE_P(Names, NameTest, testing::ValuesIn(kNameCases), CaseName());

TEST_F(ModuleTest, MissingModelNameIsAMismatch) {
    HostBlock block;
    // Cleared after construction, to reach the null pointer that a name given to the constructor
    // does not produce.
    block.simstruct()->modelName = nullptr;
    SizesAnswer answer = hostSizesCall(fn, pool, block, pool.scalar(0));
    ASSERT_TRUE(answer.message);
    // A null name is reported exactly like an empty one.
    EXPECT_EQ(*answer.message, nameMismatch(""));
    EXPECT_TRUE(untouched(block));
}

}  // namespace
