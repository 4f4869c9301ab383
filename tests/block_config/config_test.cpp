// SPDX-License-Identifier: MIT
// The block's configuration: parameter rules in their order with their
// messages, and what mdlInitializeSizes declares on each path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "block/recorder.h"
#include "host/record/host_block.h"
#include "support/arrays.h"
#include "support/block_messages.h"

namespace {

using vornalek::host::HostBlock;
using vornalek::test::ArrayPool;
using vornalek::test::kChannels;
using vornalek::test::kNonNegative;
using vornalek::test::kOrder;
using vornalek::test::kRealFinite;
using vornalek::test::kSampling;
using vornalek::test::kScalar;
using vornalek::test::kTwoElements;
using vornalek::test::kType;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const int32_t kUnset = -7;  // what the host's records hold before the block declares

// Holds a block with six valid parameters that a test can alter. The order of use is: change
// params, call apply(), then call the block's function under test. The pointers in params come
// from pool, so both live in the same object.
struct Fixture {
    ArrayPool pool;
    HostBlock block;
    std::vector<const mxArray*> params;

    Fixture() {
        // The positions must match the index constants used by the helpers below, such as
        // NUM_CHANNELS for the first and OUTPUT_TYPE for the last.
        params = {pool.scalar(2),       pool.row({0, 10}), pool.scalar(0.1),
                  pool.text("out.txt"), pool.text("%g "),  pool.scalar(1)};
        // Fills every size entry with the marker, so that an entry the block declares as 0 can be
        // told from one it did not touch.
        for (int32_t& entry : block.simstruct()->sizes) entry = kUnset;
    }
    void apply() { block.setParams(params); }
    int32_t entry(int i) const { return block.simstruct()->sizes[i]; }
};

struct RuleCase {
    const char* name;
    // Runs on a fresh fixture before apply(), so it edits the parameter list and not the block.
    std::function<void(Fixture&)> change;
    const char* message;  // empty: the parameters are accepted
    // Width and type are compared only when message is empty; rejected cases carry 0 in both as
    // filler.
    int32_t width;
    int32_t type;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Returns a change that replaces one parameter. The array is made when the change runs, not when
// the table is built, because the table exists before any fixture and its pool.
auto set(int index, std::function<const mxArray*(ArrayPool&)> make) {
    return [index, make](Fixture& f) { f.params[static_cast<size_t>(index)] = make(f.pool); };
}
// The count is truncated before it is tested: 2.9 gives 2, whereas 0.999 gives 0 and is refused.
// 2147483647 is the largest count accepted, and one more is refused.
auto channels(double v) {
    return set(NUM_CHANNELS, [v](ArrayPool& p) { return p.scalar(v); });
}
// The sign rule comes before the order rule: window(0, -2) breaks both, and the table expects
// kNonNegative. A start of -0.0 passes, since it compares equal to zero.
auto window(double a, double b) {
    return set(TIME_WINDOW, [a, b](ArrayPool& p) { return p.row({a, b}); });
}
// Zero and negative periods give kSampling, but NaN gives kRealFinite, because finiteness is
// examined first.
auto sampleTime(double v) {
    return set(SAMPLE_TIME, [v](ArrayPool& p) { return p.scalar(v); });
}
// The parameter counts from 1 and the declared type from 0, so 2 declares 1 and 9 declares 8; 0 is
// accepted too and declares 0. Fractions are dropped: 2.5 declares 1. The limits lie slightly
// outside the range: -0.2 and 9.5 pass, while -0.3 and 9.7 fail.
auto outputType(double v) {
    return set(OUTPUT_TYPE, [v](ArrayPool& p) { return p.scalar(v); });
}
// Applies a, then b, so if both replace the same parameter, b's array stays. The table uses it to
// break two rules at once and see which message wins.
auto both(std::function<void(Fixture&)> a, std::function<void(Fixture&)> b) {
    return [a, b](Fixture& f) {
        a(f);
        b(f);
    };
}

// Each row differs from the valid parameters only by its change, so the message can be traced to
// that change. Names become test names and must be unique and made of letters, digits and
// underscores.
const RuleCase kRuleCases[] = {
    {"valid", [](Fixture&) {}, "", 2, 0},
    // Channel count
    {"channels_2_9_truncates", channels(2.9), "", 2, 0},
    {"channels_1", channels(1), "", 1, 0},
    {"channels_0_999", channels(0.999), kChannels, 0, 0},
    {"channels_0_5", channels(0.5), kChannels, 0, 0},
    {"channels_largest_count", channels(2147483647.0), "", 2147483647, 0},
    {"channels_beyond_32_bits", channels(2147483648.0), kChannels, 0, 0},
    {"channels_row",
     set(NUM_CHANNELS,
         [](ArrayPool& p) {
             // Two finite real values satisfy the general rule, which leaves the scalar rule as
             // the one broken.
             return p.row({1, 2});
         }),
     kScalar, 0, 0},
    {"channels_text", set(NUM_CHANNELS, [](ArrayPool& p) { return p.text("4"); }), kRealFinite, 0,
     0},
    {"channels_empty", set(NUM_CHANNELS, [](ArrayPool& p) { return p.matrix(0, 0); }), kRealFinite,
     0, 0},
    {"channels_2_by_0", set(NUM_CHANNELS, [](ArrayPool& p) { return p.matrix(2, 0); }), kRealFinite,
     0, 0},
    {"channels_nan", channels(kNaN), kRealFinite, 0, 0},
    {"channels_inf", channels(kInf), kRealFinite, 0, 0},
    {"channels_logical", set(NUM_CHANNELS, [](ArrayPool& p) { return p.logical(true); }),
     kRealFinite, 0, 0},
    {"channels_cell", set(NUM_CHANNELS, [](ArrayPool& p) { return p.cell(); }), kRealFinite, 0, 0},
    {"channels_sparse", set(NUM_CHANNELS, [](ArrayPool& p) { return p.sparseScalar(2); }),
     kRealFinite, 0, 0},
    {"channels_complex", set(NUM_CHANNELS, [](ArrayPool& p) { return p.complexScalar(2, 0); }),
     kRealFinite, 0, 0},
    {"channels_int32",
     set(NUM_CHANNELS, [](ArrayPool& p) { return p.numeric<int32_t>(mxINT32_CLASS, 2); }),
     kRealFinite, 0, 0},
    {"channels_single",
     set(NUM_CHANNELS, [](ArrayPool& p) { return p.numeric<float>(mxSINGLE_CLASS, 2.0f); }),
     kRealFinite, 0, 0},
    // General rules of all three come first
    {"general_rules_first",
     both(set(NUM_CHANNELS,
              [](ArrayPool& p) {
                  // The channel count breaks the scalar rule and the infinite sample time the
                  // finiteness rule. The finiteness message is expected, so that rule covers all
                  // three parameters before the channel count's shape is looked at.
                  return p.row({1, 2});
              }),
          sampleTime(kInf)),
     kRealFinite, 0, 0},
    {"scalar_before_window",
     both(set(NUM_CHANNELS,
              [](ArrayPool& p) {
                  // Here the channel count breaks the scalar rule and the window the order rule;
                  // the scalar message must win.
                  return p.row({1, 2});
              }),
          window(5, 5)),
     kScalar, 0, 0},
    // Time window
    {"window_column",
     set(TIME_WINDOW,
         [](ArrayPool& p) {
             // A column is as good as a row: the number of elements counts, not the orientation.
             return p.column({0, 10});
         }),
     "", 2, 0},
    {"window_negative_zero", window(-0.0, 10), "", 2, 0},
    {"window_equal", window(5, 5), kOrder, 0, 0},
    {"window_reversed", window(10, 5), kOrder, 0, 0},
    {"window_negative_start", window(-1, 10), kNonNegative, 0, 0},
    {"window_negative_end", window(0, -2), kNonNegative, 0, 0},
    {"window_three",
     set(TIME_WINDOW,
         [](ArrayPool& p) {
             // The first two elements would form a valid window, so the third element alone causes
             // the refusal.
             return p.row({0, 10, 20});
         }),
     kTwoElements, 0, 0},
    {"window_scalar", set(TIME_WINDOW, [](ArrayPool& p) { return p.scalar(10); }), kTwoElements, 0,
     0},
    {"window_inf", window(0, kInf), kRealFinite, 0, 0},
    // Sample time
    {"sample_time_zero", sampleTime(0), kSampling, 0, 0},
    {"sample_time_negative", sampleTime(-0.1), kSampling, 0, 0},
    {"sample_time_row",
     set(SAMPLE_TIME,
         [](ArrayPool& p) {
             return p.row({0.1, 0.2});
         }),
     kScalar, 0, 0},
    {"sample_time_nan", sampleTime(kNaN), kRealFinite, 0, 0},
    // Output type
    {"type_0", outputType(0), "", 2, 0},
    {"type_1", outputType(1), "", 2, 0},
    {"type_2", outputType(2), "", 2, 1},
    {"type_9", outputType(9), "", 2, 8},
    {"type_10", outputType(10), kType, 0, 0},
    {"type_minus_1", outputType(-1), kType, 0, 0},
    {"type_minus_0_2", outputType(-0.2), "", 2, 0},
    {"type_minus_0_3", outputType(-0.3), kType, 0, 0},
    {"type_1_5", outputType(1.5), "", 2, 0},
    {"type_2_5", outputType(2.5), "", 2, 1},
    {"type_9_5", outputType(9.5), "", 2, 8},
    {"type_9_7", outputType(9.7), kType, 0, 0},
    {"type_element_0_only",
     set(OUTPUT_TYPE,
         [](ArrayPool& p) {
             // Element 0 selects the type, 3 giving 2, and the 7 is ignored. Unlike channel count
             // and sample time, this parameter need not be scalar.
             return p.row({3, 7});
         }),
     "", 2, 2},
    {"type_far_above", outputType(1e300), kType, 0, 0},
    {"type_far_below", outputType(-1e300), kType, 0, 0},
    {"type_nan", outputType(kNaN), kType, 0, 0},
    {"type_inf", outputType(kInf), kType, 0, 0},
    {"type_empty", set(OUTPUT_TYPE, [](ArrayPool& p) { return p.matrix(0, 0); }), kType, 0, 0},
    {"type_text", set(OUTPUT_TYPE, [](ArrayPool& p) { return p.text("3"); }), kType, 0, 0},
    {"type_int8", set(OUTPUT_TYPE, [](ArrayPool& p) { return p.numeric<int8_t>(mxINT8_CLASS, 3); }),
     kType, 0, 0},
    {"type_logical", set(OUTPUT_TYPE, [](ArrayPool& p) { return p.logical(true); }), kType, 0, 0},
    // The file name and the format are not examined
    {"file_name_and_format_any_class",
     both(set(FILE_NAME, [](ArrayPool& p) { return p.cell(); }),
          set(NUMBER_FORMAT, [](ArrayPool& p) { return p.matrix(0, 0); })),
     "", 2, 0},
};

// Both tests below run over the whole table, so the parameter check and the size declaration are
// held to the same rules and messages.
class RuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, CheckParametersReportsTheFirstBrokenRule) {
    Fixture f;
    GetParam().change(f);
    f.apply();
    mdlCheckParameters(f.block.simstruct());
    // An accepted case has an empty message, so this also checks that no error was raised.
    EXPECT_EQ(f.block.errorStatus(), GetParam().message);
}

TEST_P(RuleTest, InitializeSizesDeclaresOnlyWhenEveryRuleHolds) {
    Fixture f;
    GetParam().change(f);
    f.apply();
    mdlInitializeSizes(f.block.simstruct());
    const RuleCase& c = GetParam();
    EXPECT_EQ(f.block.errorStatus(), c.message);
    // Declared in accepted and rejected cases alike, so it must be set before the rules can end
    // the call.
    EXPECT_EQ(f.entry(SIZES_NUM_SFCN_PARAMS), 6);
    if (std::strlen(c.message) != 0) {
        // Only the expected parameter count is declared.
        for (int i = 0; i < SIZES_COUNT; ++i) {
            if (i != SIZES_NUM_SFCN_PARAMS) {
                EXPECT_EQ(f.entry(i), kUnset) << "entry " << i;
            }
        }
        // The port comparisons below do not apply to a rejected case, which declares no port.
        return;
    }
    // Pairs of size entry and expected value. The zeros matter: an entry the block forgot would
    // still hold kUnset.
    const int32_t declared[][2] = {{SIZES_NUM_CONT_STATES, 0},  {SIZES_NUM_DISC_STATES, 0},
                                   {SIZES_NUM_INPUT_PORTS, 1},  {SIZES_NUM_OUTPUT_PORTS, 0},
                                   {SIZES_NUM_SAMPLE_TIMES, 1}, {SIZES_NUM_RWORK, 0},
                                   {SIZES_NUM_IWORK, 0},        {SIZES_NUM_PWORK, 1},
                                   {SIZES_NUM_MODES, 0},        {SIZES_NUM_NONSAMPLED_ZCS, 0}};
    for (const auto& d : declared) EXPECT_EQ(f.entry(d[0]), d[1]) << "entry " << d[0];
    EXPECT_EQ(f.entry(SIZES_OPTIONS), kUnset) << "the block declares no options";
    // Stops on failure, because the lines below read port 0.
    ASSERT_EQ(f.block.numInputPorts(), 1);
    EXPECT_EQ(f.block.inputPort(0).width, c.width);
    EXPECT_EQ(f.block.inputPort(0).directFeedThrough, 1);
    EXPECT_EQ(f.block.inputPort(0).dataType, c.type);
}

std::string caseName(const testing::TestParamInfo<RuleCase>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Rules, RuleTest, testing::ValuesIn(kRuleCases), caseName);

TEST(InitializeSizes, WrongParameterCountDeclaresTheCountAndReadsNothing) {
    // Counts on either side of the expected six, and none at all. Each gets a new fixture, so its
    // entries start at kUnset.
    for (size_t count : {0u, 5u, 7u}) {
        Fixture f;
        // Null arrays: reading any of them would crash.
        f.block.setParams(std::vector<const mxArray*>(count, nullptr));
        mdlInitializeSizes(f.block.simstruct());
        // The block reports no message of its own for a wrong count; it only leaves the expected 6
        // in place.
        EXPECT_EQ(f.block.errorStatus(), "") << count;
        for (int i = 0; i < SIZES_COUNT; ++i) {
            EXPECT_EQ(f.entry(i), i == SIZES_NUM_SFCN_PARAMS ? 6 : kUnset)
                << count << " entry " << i;
        }
    }
}

TEST(InitializeSizes, FailingPortCountSetterStopsSilently) {
    Fixture f;
    f.apply();
    // Makes declaring the port count fail. The state counts come before it and are set; the sample
    // time and pointer work entries come after it and must stay untouched.
    f.block.failPortCountSetters(true);
    mdlInitializeSizes(f.block.simstruct());
    EXPECT_EQ(f.block.errorStatus(), "");
    EXPECT_EQ(f.entry(SIZES_NUM_CONT_STATES), 0);
    EXPECT_EQ(f.entry(SIZES_NUM_DISC_STATES), 0);
    EXPECT_EQ(f.entry(SIZES_NUM_INPUT_PORTS), kUnset);
    EXPECT_EQ(f.entry(SIZES_NUM_SAMPLE_TIMES), kUnset);
    EXPECT_EQ(f.entry(SIZES_NUM_PWORK), kUnset);
}

TEST(InitializeSizes, MessageLeftByTheHostStopsBeforeAnyDeclaration) {
    Fixture f;
    f.apply();
    // The parameters are valid, so the message already present is the only thing that can stop the
    // call.
    ssSetErrorStatus(f.block.simstruct(), "earlier");
    mdlInitializeSizes(f.block.simstruct());
    EXPECT_EQ(f.block.errorStatus(), "earlier");
    EXPECT_EQ(f.entry(SIZES_NUM_INPUT_PORTS), kUnset);
}

TEST(CheckParameters, PassingCheckChangesNothingAndKeepsAnEarlierMessage) {
    Fixture f;
    f.apply();
    SimStruct before;
    // Takes a snapshot of the whole structure, so a change to any field shows up, not just one to
    // the size entries.
    std::memcpy(&before, f.block.simstruct(), sizeof before);
    mdlCheckParameters(f.block.simstruct());
    // A byte copy compared byte for byte: padding bytes were copied too.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    EXPECT_EQ(std::memcmp(&before, f.block.simstruct(), sizeof before), 0);

    // A passing check must not clear the status either, or a message set earlier would be lost.
    ssSetErrorStatus(f.block.simstruct(), "earlier");
    mdlCheckParameters(f.block.simstruct());
    EXPECT_EQ(f.block.errorStatus(), "earlier");
}

TEST(InitializeSampleTimes, PeriodUnchangedAndOffsetZero) {
    Fixture f;
    f.params[SAMPLE_TIME] = f.pool.scalar(0.001);
    f.apply();
    mdlInitializeSizes(f.block.simstruct());
    // Has to follow mdlInitializeSizes, which declares the single sample time, and must succeed
    // before offsetTimes[0] is written below.
    ASSERT_TRUE(f.block.allocateWorkAreas());
    // A nonzero start value, so the zero offset expected below can only come from the call.
    f.block.simstruct()->offsetTimes[0] = 5;
    mdlInitializeSampleTimes(f.block.simstruct());
    EXPECT_EQ(f.block.sampleTime(), 0.001);
    EXPECT_EQ(f.block.offsetTime(), 0.0);
    // Needed as well as the comparison above, because -0.0 == 0.0 is true.
    EXPECT_FALSE(std::signbit(f.block.offsetTime()));
}

}  // namespace
