// SPDX-License-Identifier: MIT
// The sizes vector that sizes and command-line calls hand back, and what a
// sizes call changes in the host's SimStruct: the eight methods, the version
// and bit 13 of the options.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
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

// A 38-entry vector, zero except for the entries given.
std::vector<double> vectorWith(const std::map<int, double>& entries) {
    // The index is that of the record's sizes array, as EntriesAsTheRecordHoldsThem shows.
    // Comparing whole vectors makes a test fail on an entry the module fills beyond the listed
    // ones, not just on a wrong listed value.
    std::vector<double> v(38, 0.0);
    // Keys must lie in 0 to 37: operator[] checks no bounds, and a negative key would wrap to a
    // huge index.
    for (const auto& [i, value] : entries) v[static_cast<std::size_t>(i)] = value;
    return v;
}

// The tests reach the same mexFunction by two routes: commandLine builds arguments without a host
// record, hostCall passes the address of one. The fixture holds no HostBlock, so a test can preset
// a fresh record before its call.
class SizesVectorTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test calls through a null
    // handle.
    void SetUp() override { ASSERT_NE(fn, nullptr) << modulePath(); }

    // Some tests spoil one entry by its index: 0 is the number of channels, 2 the sampling time.
    std::vector<const mxArray*> validParams() {
        return {pool.scalar(1),       pool.row({0, 10}), pool.scalar(0.1),
                pool.text("out.txt"), pool.text("%g "),  pool.scalar(1)};
    }
    // The second argument is a plain zero here, where hostCall puts its two-element column. Dialog
    // parameters follow from the fifth argument on.
    std::vector<const mxArray*> commandLine(const std::vector<const mxArray*>& params) {
        std::vector<const mxArray*> args = {pool.scalar(0), pool.scalar(0), pool.scalar(0),
                                            pool.scalar(0)};
        args.insert(args.end(), params.begin(), params.end());
        return args;
    }
    // The column carries the SimStruct's address as a double, then the level 2 version. No dialog
    // parameters are passed as arguments, so a test that wants them must call setParams on the
    // block first.
    SizesAnswer hostCall(HostBlock& block, int nlhs = 1) {
        const mxArray* handshake =
            pool.column({addressAsDouble(block.simstruct()), kVersionLevel2});
        return sizesCall(fn, nlhs, {pool.scalar(0), handshake, pool.scalar(0), pool.scalar(0)});
    }

    mexFunctionHandle fn = moduleMexFunction();
    ArrayPool pool;
};

// What the block declares from six valid parameters in a command-line call.
const std::vector<double> kValidDeclared =
    vectorWith({{3, 1}, {6, 1}, {7, 6}, {10, 1}, {19, 5200229}, {23, 8192}, {31, 2}});
// What a call with no dialog parameters, or refused ones, hands back.
const std::vector<double> kNothingDeclared = vectorWith({{7, 6}, {19, 5200229}, {23, 8192}});

TEST_F(SizesVectorTest, CommandLineWithoutParameters) {
    SizesAnswer answer = sizesCall(fn, 1, commandLine({}));
    ASSERT_FALSE(answer.message) << *answer.message;
    ASSERT_TRUE(answer.sizes);
    EXPECT_EQ(*answer.sizes, kNothingDeclared);
}

TEST_F(SizesVectorTest, CommandLineWithValidParameters) {
    // A MEX function may fill its first left-hand slot even when nlhs is 0, so both counts must
    // give the vector.
    for (int nlhs : {0, 1}) {
        SizesAnswer answer = sizesCall(fn, nlhs, commandLine(validParams()));
        ASSERT_FALSE(answer.message) << *answer.message;
        ASSERT_TRUE(answer.sizes) << "nlhs " << nlhs;
        EXPECT_EQ(*answer.sizes, kValidDeclared) << "nlhs " << nlhs;
    }
}

TEST_F(SizesVectorTest, CommandLineShowsNoMessageOfTheBlock) {
    std::vector<const mxArray*> params = validParams();
    params[0] = pool.scalar(0);  // refused: "The number of channels must be greater than zero"
    SizesAnswer answer = sizesCall(fn, 1, commandLine(params));
    EXPECT_FALSE(answer.message);
    ASSERT_TRUE(answer.sizes);
    // The refused channel count must leave the same vector as no parameters at all: entries 3, 6,
    // 10 and 31 stay zero.
    EXPECT_EQ(*answer.sizes, kNothingDeclared);
}

TEST_F(SizesVectorTest, SizesCallDeclaresInTheHostSimStruct) {
    HostBlock block;
    block.setParams(validParams());
    // The host's own port-count setters leave the flags word alone.
    std::vector<double> expected = kValidDeclared;
    expected[31] = 0;
    // Both passes use one block, so the second also runs on a record that already holds the first
    // call's values.
    for (int nlhs : {0, 1}) {
        SizesAnswer answer = hostCall(block, nlhs);
        ASSERT_FALSE(answer.message) << *answer.message;
        ASSERT_TRUE(answer.sizes);
        EXPECT_EQ(*answer.sizes, expected) << "nlhs " << nlhs;
    }
    EXPECT_EQ(block.inputPort(0).width, 1);
    // 0x2000 is bit 13, the 8192 expected at entry 23 of the vector.
    EXPECT_EQ(block.simstruct()->sizes[SIZES_OPTIONS], 0x2000);
    EXPECT_FALSE(block.hasError());
}

TEST_F(SizesVectorTest, BlockMessageStaysInTheHostSimStruct) {
    HostBlock block;
    std::vector<const mxArray*> params = validParams();
    params[2] = pool.scalar(0);  // SAMPLE_TIME
    block.setParams(params);
    SizesAnswer answer = hostCall(block);
    EXPECT_FALSE(answer.message);
    ASSERT_TRUE(answer.sizes);
    EXPECT_EQ(*answer.sizes, kNothingDeclared);
    EXPECT_EQ(block.errorStatus(), "The sampling time must be greater than zero");
}

// No parameters are set on this block, so the planted values are not replaced by declared ones.
// The record holds signed 32-bit integers; the vector must show the checksums and the options as
// unsigned and the other planted entries as signed.
TEST_F(SizesVectorTest, EntriesAsTheRecordHoldsThem) {
    HostBlock block;
    int32_t* sizes = block.simstruct()->sizes;
    for (int i = 15; i <= 18; ++i) sizes[i] = -1;  // checksums of all ones
    sizes[SIZES_OPTIONS] = INT32_MIN;              // bit 31
    sizes[5] = -5;
    sizes[12] = 12345;
    sizes[24] = INT32_MIN;
    sizes[37] = -37;
    SizesAnswer answer = hostCall(block);
    ASSERT_TRUE(answer.sizes);
    const std::vector<double>& v = *answer.sizes;
    // The bits of -1 read as unsigned are 2^32 - 1 = 4294967295.
    for (std::size_t i = 15; i <= 18; ++i) EXPECT_EQ(v[i], 4294967295.0) << i;
    // INT32_MIN is bit 31 alone, 2147483648 when read as unsigned; the call then adds bit 13,
    // which is 8192.
    EXPECT_EQ(v[23], 2147483648.0 + 8192.0);
    EXPECT_EQ(v[5], -5.0);
    EXPECT_EQ(v[12], 12345.0);
    // The same bits as were planted in the options, but this entry keeps its sign.
    EXPECT_EQ(v[24], -2147483648.0);
    EXPECT_EQ(v[37], -37.0);
    EXPECT_EQ(v[19], 5200229.0);
    // With bit 31 set the stored value is negative, so it is cast before the comparison with the
    // unsigned constant.
    EXPECT_EQ(static_cast<uint32_t>(sizes[SIZES_OPTIONS]), 0x80002000u);
}

// The bit must be set, not added or assigned: from 0x2001, adding 0x2000 would give 0x4001 and
// assigning it would lose bit 0.
TEST_F(SizesVectorTest, OptionsWithBit13AlreadySetAreUnchanged) {
    HostBlock block;
    block.simstruct()->sizes[SIZES_OPTIONS] = 0x2001;
    SizesAnswer answer = hostCall(block);
    ASSERT_TRUE(answer.sizes);
    EXPECT_EQ((*answer.sizes)[23], 8193.0);
    EXPECT_EQ(block.simstruct()->sizes[SIZES_OPTIONS], 0x2001);
}

// ---- Method slots ----

void hostMethod(SimStruct*) {}
// The slots have different signatures, so each kind needs its own placeholder. The tests use only
// the addresses, to tell a kept slot from a replaced one.
void hostPortValue(SimStruct*, int32_t, int32_t) {}
void hostOutputs(SimStruct*, int32_t) {}

TEST_F(SizesVectorTest, InstallsEightMethodsAndKeepsTheHostsOthers) {
    HostBlock block;
    block.setParams(validParams());
    ssMethodSlots& m = block.simstruct()->methods;
    // Seven of the eight installed methods share this signature; the eighth, mdlOutputs, takes an
    // extra integer and is handled apart.
    ssMethod* installed[] = {
        &m.mdlInitializeSizes, &m.mdlInitializeSampleTimes, &m.mdlStart,
        &m.mdlCheckParameters, &m.mdlGetTimeOfNextVarHit,   &m.mdlZeroCrossings,
        &m.mdlTerminate};
    // Filling the slots beforehand shows that the call overwrites them; a module that filled only
    // empty slots would fail the checks below.
    for (ssMethod* slot : installed) *slot = hostMethod;
    m.mdlSetWorkWidths = hostMethod;
    m.mdlOutputs = hostOutputs;
    m.mdlSetInputPortDataType = hostPortValue;
    // This slot has a generic function type, so the pointer is stored, and later compared, through
    // the same cast.
    m.inputPortWidth = reinterpret_cast<ssAnyMethod>(hostPortValue);

    ASSERT_TRUE(hostCall(block).sizes);
    for (ssMethod* slot : installed) {
        EXPECT_NE(*slot, nullptr);
        EXPECT_NE(*slot, hostMethod);
    }
    EXPECT_NE(m.mdlOutputs, nullptr);
    EXPECT_NE(m.mdlOutputs, hostOutputs);
    EXPECT_EQ(m.mdlSetWorkWidths, hostMethod);
    EXPECT_EQ(m.mdlSetInputPortDataType, hostPortValue);
    EXPECT_EQ(m.inputPortWidth, reinterpret_cast<ssAnyMethod>(hostPortValue));
    // A slot the host left empty and the module does not install must stay empty.
    EXPECT_EQ(m.mdlSetOutputPortDataType, nullptr);

    // The installed stubs store their messages.
    m.mdlZeroCrossings(block.simstruct());
    // Each message is read straight after its stub, because the next stub stores its own in the
    // same error status.
    EXPECT_EQ(block.errorStatus(), kZeroCrossings);
    m.mdlGetTimeOfNextVarHit(block.simstruct());
    EXPECT_EQ(block.errorStatus(), kVarHit);
}

TEST_F(SizesVectorTest, SecondSizesCallWritesTheSameValues) {
    HostBlock block;
    block.setParams(validParams());
    SizesAnswer first = hostCall(block);
    // This must be a copy: a reference would compare the record with itself after the second call.
    const ssMethodSlots slots = block.simstruct()->methods;
    SizesAnswer second = hostCall(block);
    ASSERT_TRUE(first.sizes && second.sizes);
    EXPECT_EQ(*first.sizes, *second.sizes);
    EXPECT_EQ(block.simstruct()->methods.mdlStart, slots.mdlStart);
    EXPECT_EQ(block.simstruct()->methods.mdlTerminate, slots.mdlTerminate);
}

}  // namespace
