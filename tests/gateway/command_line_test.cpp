// SPDX-License-Identifier: MIT
// The command-line call with a fake block: the temporary SimStruct that
// mdlInitializeSizes receives, and the command-line port-count setters.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gateway/command_line_simstruct.h"
#include "support/arrays.h"
#include "support/calls.h"
#include "tests/gateway/fake_block.h"

namespace {

using namespace vornalek::test;

// What mdlInitializeSizes found in the SimStruct it was given.
struct Seen {
    bool ownRoot = false;
    int32_t simMode = 0;
    std::string modelName, path;
    int32_t numParams = -1;
    std::vector<const mxArray*> params;
    bool paramsArray = false;
    bool ownSetters = false;
    bool noErrorStatus = false;
    bool noMethods = false;
    bool noRecords = false;
    std::vector<int32_t> sizes;
};

// Copies strings, parameter pointers and sizes out of S, so the expectations can run after the
// call has returned and need nothing of S itself. A null mdlInfo reads as -1 and a null name or
// path as "(null)", which turns a missing pointer into a failed comparison instead of a crash.
Seen look(const SimStruct* S) {
    Seen seen;
    seen.ownRoot = S->root == S;
    seen.simMode = S->mdlInfo ? S->mdlInfo->simMode : -1;
    seen.modelName = S->modelName ? S->modelName : "(null)";
    seen.path = S->path ? S->path : "(null)";
    seen.numParams = S->numParams;
    seen.paramsArray = S->params != nullptr;
    // The pointers themselves are kept, so the test can tell the caller's own arrays from copies.
    for (int32_t i = 0; i < S->numParams; ++i) seen.params.push_back(S->params[i]);
    // Each setter must also carry S as its argument, since that argument tells it which record to
    // change.
    seen.ownSetters =
        S->setNumInputPorts == commandLineSetNumInputPorts && S->setNumInputPortsArg == S &&
        S->setNumOutputPorts == commandLineSetNumOutputPorts && S->setNumOutputPortsArg == S;
    seen.noErrorStatus = S->errorStatus == nullptr;
    ssMethodSlots none{};
    // Compares the whole slot block with a zeroed one, so a single method slot already filled
    // makes this false.
    seen.noMethods = std::memcmp(&S->methods, &none, sizeof none) == 0;
    seen.noRecords = !S->inputPorts && !S->outputPorts && !S->sampleTimes && !S->offsetTimes &&
                     !S->pwork && !S->secondary;
    seen.sizes.assign(S->sizes, S->sizes + SIZES_COUNT);
    return seen;
}

// The pool is a member, so the argument arrays outlive the call and every later pointer comparison
// in the test body.
class CommandLineTest : public testing::Test {
protected:
    void SetUp() override { resetFakeBlock(); }
    std::vector<const mxArray*> args(int nrhs) {
        std::vector<const mxArray*> a;
        // The first four arguments are 0 and later ones hold their own index: args(7) gives 0, 0,
        // 0, 0, 4, 5, 6.
        for (int i = 0; i < nrhs; ++i) a.push_back(pool.scalar(i < 4 ? 0 : i));
        return a;
    }
    ArrayPool pool;
};

TEST_F(CommandLineTest, TemporarySimStructAsMade) {
    for (int nrhs : {4, 7}) {
        // SetUp runs once per test, not per pass, and the journal below must hold exactly one
        // entry in the second pass too.
        resetFakeBlock();
        // Stays empty if the hook never runs, which keeps "not called" apart from "called with
        // wrong contents".
        std::optional<Seen> seen;
        onInitializeSizes() = [&](SimStruct* S) { seen = look(S); };
        std::vector<const mxArray*> prhs = args(nrhs);
        SizesAnswer answer = sizesCall(mexFunction, 1, prhs);
        ASSERT_FALSE(answer.message) << *answer.message;
        ASSERT_TRUE(seen) << "nrhs " << nrhs;
        EXPECT_EQ(journal(), std::vector<std::string>{"mdlInitializeSizes"});
        EXPECT_TRUE(seen->ownRoot);
        EXPECT_EQ(seen->simMode, 1);
        EXPECT_EQ(seen->modelName, "vornalek");
        EXPECT_EQ(seen->path, "vornalek");
        EXPECT_EQ(seen->numParams, nrhs - 4);
        // Four arguments leave no parameters, and the array pointer must then be null; seven leave
        // three, from index 4 on.
        EXPECT_EQ(seen->paramsArray, nrhs > 4);
        EXPECT_EQ(seen->params, std::vector<const mxArray*>(prhs.begin() + 4, prhs.end()));
        EXPECT_TRUE(seen->ownSetters);
        EXPECT_TRUE(seen->noErrorStatus);
        EXPECT_TRUE(seen->noMethods);
        EXPECT_TRUE(seen->noRecords);
        // Every entry but the version must still be zero when the block's method starts.
        std::vector<int32_t> stamped(SIZES_COUNT, 0);
        stamped[SIZES_VERSION] = 5200229;
        EXPECT_EQ(seen->sizes, stamped);
    }
}

// Differs from an accepted call of four zeros only in the last argument, 3; the message must come
// before any block method has run.
TEST_F(CommandLineTest, FailedCheckRunsNoMethod) {
    SizesAnswer answer =
        sizesCall(mexFunction, 1, {pool.scalar(0), pool.scalar(0), pool.scalar(0), pool.scalar(3)});
    ASSERT_TRUE(answer.message);
    EXPECT_TRUE(journal().empty());
}

// ---- Port-count setters ----

struct PortCase {
    const char* name;
    bool input;
    int32_t count;
    int result;
    int32_t entry;    // the port count stored in the record afterwards
    int32_t flags;    // the flags word afterwards
    int32_t records;  // port records attached (0: none)
};
void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

// A count of -1 is refused and leaves count and flags at 0. Zero is accepted: it attaches no
// records but sets the flags to 2, which tells "set to zero" from "never set".
const PortCase kPortCases[] = {
    {"input_minus_one", true, -1, 0, 0, 0, 0}, {"input_zero", true, 0, 1, 0, 2, 0},
    {"input_three", true, 3, 1, 3, 2, 3},      {"output_minus_one", false, -1, 0, 0, 0, 0},
    {"output_zero", false, 0, 1, 0, 2, 0},     {"output_three", false, 3, 1, 3, 2, 3},
};

class PortSetterTest : public CommandLineTest, public testing::WithParamInterface<PortCase> {};

TEST_P(PortSetterTest, StoresCountSetsBitOneAndMakesRecords) {
    const PortCase& c = GetParam();
    // No case expects -1, so a hook that never ran fails the result check.
    int result = -1;
    bool recordsZeroFilled = true;
    bool recordsAttached = false;
    // The records are inspected inside the hook, while the SimStruct is in use; count and flags
    // are read later from the returned sizes.
    onInitializeSizes() = [&](SimStruct* S) {
        result = c.input ? ssSetNumInputPorts(S, c.count) : ssSetNumOutputPorts(S, c.count);
        const void* records = c.input ? static_cast<const void*>(S->inputPorts)
                                      : static_cast<const void*>(S->outputPorts);
        recordsAttached = records != nullptr;
        if (records) {
            const std::size_t bytes =
                static_cast<std::size_t>(c.records) *
                (c.input ? sizeof(ssInputPortRecord) : sizeof(ssOutputPortRecord));
            const auto* bytesIn = static_cast<const unsigned char*>(records);
            // One nonzero byte clears the result for good. With an expected count of 0 the loop
            // checks nothing, and recordsAttached catches an unexpected array.
            for (std::size_t i = 0; i < bytes; ++i) recordsZeroFilled &= bytesIn[i] == 0;
        }
    };
    SizesAnswer answer = sizesCall(mexFunction, 1, args(4));
    ASSERT_TRUE(answer.sizes);
    EXPECT_EQ(result, c.result);
    const std::vector<double>& v = *answer.sizes;
    EXPECT_EQ(v[c.input ? SIZES_NUM_INPUT_PORTS : SIZES_NUM_OUTPUT_PORTS], c.entry);
    // Setting one direction must leave the other direction's count alone.
    EXPECT_EQ(v[c.input ? SIZES_NUM_OUTPUT_PORTS : SIZES_NUM_INPUT_PORTS], 0);
    EXPECT_EQ(v[SIZES_FLAGS], c.flags);
    EXPECT_EQ(recordsAttached, c.records > 0);
    EXPECT_TRUE(recordsZeroFilled);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Setters, PortSetterTest, testing::ValuesIn(kPortCases),
                         [](const testing::TestParamInfo<PortCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
