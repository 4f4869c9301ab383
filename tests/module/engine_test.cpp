// SPDX-License-Identifier: MIT
// Engine calls through the module's mexFunction on a block after its sizes
// call: which flag codes reach the block's methods and which end in a
// message, with the slots as the sizes call installs them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/record/host_block.h"
#include "module/loaded_module.h"
#include "support/arrays.h"
#include "support/block_messages.h"
#include "support/calls.h"
#include "support/files.h"
#include "support/gateway_messages.h"

namespace {

using namespace vornalek::test;
using vornalek::host::HostBlock;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const char* const kEarlier = "a message stored earlier";

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(fn, nullptr) << modulePath();
        dataFile = dir.file("data.txt");
        block.setParams({pool.scalar(1), pool.row({0, 1}), pool.scalar(0.25), pool.text(dataFile),
                         pool.text("%g "), pool.scalar(1)});
        const mxArray* handshake = pool.column({addressAsDouble(S()), kVersionLevel2});
        SizesAnswer answer =
            sizesCall(fn, 1, {pool.scalar(0), handshake, pool.scalar(0), pool.scalar(0)});
        ASSERT_TRUE(answer.sizes);
        ASSERT_FALSE(block.hasError()) << block.errorStatus();
        ASSERT_TRUE(block.allocateWorkAreas());
    }
    SimStruct* S() { return block.simstruct(); }

    // Names this test's data file, in the test's own folder.
    void useDataFile(const std::string& name) {
        dataFile = dir.file(name);
        block.setParam(3, pool.text(dataFile));
    }

    // An engine call that must neither raise nor write a left-hand slot.
    void call(double flag) { callWith(pool.scalar(flag)); }
    void callWith(const mxArray* flag, int nrhs = 4) {
        EngineAnswer answer = engineCall(fn, S(), flag, nrhs);
        EXPECT_FALSE(answer.message);
        EXPECT_FALSE(answer.firstSlotWritten);
        EXPECT_FALSE(answer.simstructSlotWritten);
    }

    mexFunctionHandle fn = moduleMexFunction();
    TempDir dir;
    ArrayPool pool;
    HostBlock block;
    std::string dataFile;
};

// ---- Flag codes that end in a message ----

struct MessageCase {
    double flag;
    std::string message;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << "flag " << c.flag; }

std::vector<MessageCase> messageCases() {
    std::vector<MessageCase> cases;
    for (double flag :
         {0.0,   -0.5,  100.0, 100.9, 102.0,        105.0,         106.0, 109.0, 110.0,
          118.0, 119.0, 124.0, 125.0, 129.0,        130.0,         134.0, 137.0, 141.0,
          141.9, 143.0, 1e10,  -1e10, 2147483648.0, -2147483649.0, kInf,  -kInf, kNaN}) {
        cases.push_back({flag, kInvalidFlag});
    }
    cases.push_back({103, kVarHit});
    cases.push_back({108, kZeroCrossings});
    // The sizes call fills the slot of mdlCheckParameters; every other slot
    // and entry the dispatcher tests stays empty.
    for (const auto& [flag, method] : kSlotFlags) {
        if (flag != 112) cases.push_back({flag, unexpected(method)});
    }
    cases.push_back({142.5, unexpected("mdlInitializePropagationPass")});
    return cases;
}

class FlagMessageTest : public EngineTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(FlagMessageTest, StoresTheFlagsMessageAndRunsNothing) {
    call(GetParam().flag);
    EXPECT_EQ(block.errorStatus(), GetParam().message);
    EXPECT_EQ(block.sampleTime(), 0.0);
    EXPECT_EQ(block.pwork(), nullptr);
}

// Test names from the flag value: 100.9 gives flag_100_9, -0.5 flag_m0_5.
std::string flagName(const testing::TestParamInfo<MessageCase>& info) {
    std::ostringstream text;
    text << std::setprecision(12) << info.param.flag;
    std::string name = "flag_";
    for (char c : text.str()) {
        if (c == '-') name += 'm';
        else if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else name += '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Flags, FlagMessageTest, testing::ValuesIn(messageCases()), flagName);

// ---- Flag codes that reach the block ----

TEST_F(EngineTest, SampleTimesKeepTheErrorStatus) {
    ssSetErrorStatus(S(), kEarlier);
    call(101.7);
    EXPECT_EQ(block.sampleTime(), 0.25);
    EXPECT_EQ(block.offsetTime(), 0.0);
    EXPECT_EQ(block.errorStatus(), kEarlier);
}

TEST_F(EngineTest, CheckParametersRunsTheBlocksCheck) {
    ssSetErrorStatus(S(), kEarlier);
    call(112);
    EXPECT_EQ(block.errorStatus(), kEarlier);

    block.clearError();
    block.setParam(2, pool.scalar(-0.1));
    call(112);
    EXPECT_EQ(block.errorStatus(), "The sampling time must be greater than zero");
}

TEST_F(EngineTest, StartNeedsItsSlotFilled) {
    S()->methods.mdlStart = nullptr;
    call(117);
    EXPECT_EQ(block.errorStatus(), unexpected("mdlStart"));
    EXPECT_EQ(block.pwork(), nullptr);
}

void otherStart(SimStruct* S) { ssSetErrorStatus(S, "the slot's function ran"); }

TEST_F(EngineTest, StartRunsTheBlocksOwnMethodWhateverTheSlotHolds) {
    useDataFile("eng_start.txt");
    S()->methods.mdlStart = otherStart;
    call(117);
    EXPECT_FALSE(block.hasError()) << block.errorStatus();
    EXPECT_NE(block.pwork(), nullptr);
    call(107);
}

TEST_F(EngineTest, MethodsByNameRunWithTheirSlotsEmpty) {
    ssMethodSlots& m = S()->methods;
    m.mdlInitializeSampleTimes = nullptr;
    m.mdlOutputs = nullptr;
    m.mdlTerminate = nullptr;
    useDataFile("eng_by_name.txt");
    call(101);
    call(117);
    block.setTime(0.5);
    block.setInput(0, 3.5);
    call(104);
    call(107);
    EXPECT_FALSE(block.hasError()) << block.errorStatus();
    EXPECT_EQ(block.sampleTime(), 0.25);
    EXPECT_EQ(readFile(dataFile), "0 \n0 \n3.5 \n0 \n0 \n");
}

TEST_F(EngineTest, SimulationWritesTheDataFile) {
    useDataFile("eng_sim.txt");
    call(101);
    call(117);
    for (int k = 0; k <= 4; ++k) {
        block.setTime(0.25 * k);
        block.setInput(0, 10.0 + k);
        S()->sizes[SIZES_CALL_ARGUMENT] = k % 2 == 0 ? -2 : 0;
        call(104);
    }
    call(107);
    EXPECT_FALSE(block.hasError()) << block.errorStatus();
    EXPECT_EQ(readFile(dataFile), "10 \n11 \n12 \n13 \n14 \n");
}

// A host may leave anything in the work slot when the start fails on the
// port type; the terminate then may neither release it nor make a file.
TEST_F(EngineTest, ATerminateAfterAFailedStartLeavesTheHostsSlotAlone) {
    // The data file would go to the test's own folder, dir.
    void* const foreign = reinterpret_cast<void*>(std::uintptr_t{0x1234});
    block.pwork() = foreign;
    ssSetInputPortDataType(S(), 0, 99);
    call(117);
    EXPECT_EQ(block.errorStatus(), kStartType);
    EXPECT_EQ(block.pwork(), foreign);
    block.clearError();
    call(107);
    EXPECT_EQ(block.errorStatus(), kTerminateType);
    EXPECT_EQ(block.pwork(), foreign);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    block.pwork() = nullptr;
}

// ---- Engine calls whose arguments carry no flag code do nothing ----

TEST_F(EngineTest, CallsWithoutAFlagCodeDoNothing) {
    mwSize dims[2] = {1, 1};
    const mxArray* noFlag[] = {
        pool.matrix(0, 0),
        pool.text("e"),
        pool.complexScalar(101, 0),
        pool.numeric<int32_t>(mxINT32_CLASS, 101),
        pool.logical(true),
        pool.sparseScalar(101),
        pool.keep(mxCreateCharArray(2, dims)),
    };
    for (const mxArray* flag : noFlag) callWith(flag);
    callWith(pool.scalar(101), 3);
    callWith(nullptr);
    EXPECT_FALSE(block.hasError()) << block.errorStatus();
    EXPECT_EQ(block.sampleTime(), 0.0);

    EngineAnswer answer = engineCall(fn, nullptr, pool.scalar(101));
    EXPECT_FALSE(answer.message);
}

}  // namespace
