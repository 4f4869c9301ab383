// SPDX-License-Identifier: MIT
// mdlStart and mdlOutputs off the happy path: unrecognized port types, sizes
// beyond the limit, calls out of the host's order, parameters tuned during
// the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/block_messages.h"
#include "support/recorder_fixture.h"

namespace {

using vornalek::test::kOutputType;
using vornalek::test::kStartAlloc;
using vornalek::test::kStartType;
using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;
using vornalek::test::TempDir;

// A pointer the host might have left in slot 0 before the start.
int hostsOwn = 0;

// The type is judged before slot 0 is touched: after the refused start the slot still holds the
// address put there, whereas a start refused for its size leaves it null.
TEST(CaptureStartFaults, AnUnrecognizedPortTypeLeavesSlotZeroAsItWas) {
    for (int32_t id : {-1, 9, 1000}) {
        Recorder block(RecorderConfig{});
        block.setPortType(id);
        block.slot() = &hostsOwn;
        block.start();
        EXPECT_EQ(block.error(), kStartType) << id;
        EXPECT_EQ(block.slot(), &hostsOwn) << id;
        // The slot still points at a static int, which must not stay where a buffer of the block
        // is expected.
        block.slot() = nullptr;
    }
}

// The window starts at 0, so a case has tEnd / ts + 1 rows. channels is a double so that a case
// can ask for 4294967296, which int32_t cannot hold.
struct SizeCase {
    const char* name;
    double tEnd, ts, channels;
    int32_t typeId;
};

// Names the case in test output.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class CaptureSizeLimit : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CaptureSizeLimit, IsAFailedAllocationWithSlotZeroNull) {
    const SizeCase& c = GetParam();
    RecorderConfig config;
    config.typeId = c.typeId;
    Recorder block(config);
    // Set after the sizes call, so the port stays small.
    block.tuneWindow(0.0, c.tEnd);
    block.tuneSampleTime(c.ts);
    block.tuneChannels(c.channels);
    // A non-null value beforehand shows that the failed start itself sets the slot to null.
    block.slot() = &hostsOwn;
    block.start();
    EXPECT_EQ(block.error(), kStartAlloc);
    EXPECT_EQ(block.slot(), nullptr);
}

// The limit is 2147483647 bytes. The first case needs 268435456 rows of 8 bytes, 2147483648 in
// all. The others go past 32 bits at different steps of the product: 10000000001 rows; 2147483647
// rows times 2 channels; 1073741824 channels times 8 bytes; and 4294967296 channels, which would
// become 0 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CaptureSizeLimit,
    ::testing::Values(
        SizeCase{"OneByteBeyondTheLimit", 268435455.0, 1.0, 1.0, OUTPUT_DOUBLE},
        SizeCase{"RowCountBeyond32Bits", 1e10, 1.0, 1.0, OUTPUT_INT8},
        SizeCase{"RowsTimesChannelsBeyondTheLimit", 2147483646.0, 1.0, 2.0, OUTPUT_INT8},
        SizeCase{"ChannelsTimesWidthBeyondTheLimit", 1.0, 1.0, 1073741824.0, OUTPUT_DOUBLE},
        SizeCase{"ChannelCountBeyond32Bits", 1.0, 1.0, 4294967296.0, OUTPUT_INT8}),
    [](const ::testing::TestParamInfo<SizeCase>& p) { return p.param.name; });

// 268435455 rows of 8 bytes are 2147483640 bytes, one row fewer than the smallest double case that
// is refused.
TEST(CaptureSizeLimit, EightBytesBelowTheLimitIsAllocated) {
    RecorderConfig config;
    config.tEnd = 268435454.0;
    config.ts = 1.0;
    Recorder block(config);
    block.start();
    EXPECT_EQ(block.error(), "");
    ASSERT_NE(block.slot(), nullptr);
    EXPECT_EQ(block.geometry().rows, 268435455);
    // Rows far apart: only the pages written become resident.
    block.record(268435454.0, {5.0});
    EXPECT_EQ(block.element(268435454, 0), 5.0);
    EXPECT_EQ(block.element(0, 0), 0.0);
}

// The window [0 1] is tested before the type, so the hit at 1.5 passes without a message and the
// one at 0.5 reports the type and stores nothing.
TEST(CaptureOutputFaults, AnUnrecognizedTypeIsReportedOnlyInsideTheWindow) {
    Recorder block(RecorderConfig{});
    block.start();
    block.setPortType(9);
    block.record(1.5, {1.0});
    EXPECT_EQ(block.error(), "");
    block.record(0.5, {1.0});
    EXPECT_EQ(block.error(), kOutputType);
    block.setPortType(OUTPUT_DOUBLE);
    EXPECT_EQ(block.column0(), (std::vector<double>{0, 0, 0, 0, 0}));
}

TEST(CaptureOutputFaults, WithNoLiveBufferNothingIsStoredOrReported) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("out.txt");
    Recorder block(config);
    block.record(0.5, {1.0});  // before the start
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.slot(), nullptr);

    block.start();
    block.terminate();
    block.record(0.5, {1.0});  // after the terminate
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.slot(), nullptr);

    // 268435456 rows of doubles, one byte too many, so this start leaves no buffer.
    block.tuneWindow(0.0, 268435455.0);
    block.tuneSampleTime(1.0);
    block.start();  // fails
    // Drops the message of the failed start, so that the check below sees only what the output
    // call reports.
    block.clearError();
    block.record(0.5, {1.0});
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.slot(), nullptr);
}

// The row number follows the tuned sample time, while the bound stays the five rows allocated at
// the start.
TEST(CaptureTuned, RowsBeyondTheBufferAreNotStored) {
    Recorder block(RecorderConfig{});  // [0 1], 0.25: five rows
    block.start();
    block.tuneSampleTime(0.1);
    block.record(0.2, {1.0});  // row 2
    block.record(0.9, {2.0});  // row 9: beyond the buffer
    // Widens the window to take in t = 5, so that the buffer's size, not the window, keeps row 50
    // out.
    block.tuneWindow(0.0, 10.0);
    block.record(5.0, {3.0});  // row 50
    block.record(0.4, {4.0});  // row 4
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.column0(), (std::vector<double>{0, 0, 1, 0, 4}));
}

// Each hit stores the smallest of the tuned channel count, the buffer's two columns and the port's
// width; cells it does not reach keep their 0.
TEST(CaptureTuned, ChannelsAreBoundedByTheBufferAndThePort) {
    RecorderConfig config;
    config.channels = 2;
    Recorder block(config);
    block.start();
    block.tuneChannels(3.0);
    block.record(0.0, {1.0, 2.0});
    block.tuneChannels(1.0);
    block.record(0.25, {3.0, 4.0});
    block.tuneChannels(2.0);
    // The port is now narrower than both the tuned count and the buffer, so only 5 is stored in
    // row 2.
    ssSetInputPortWidth(block.S(), 0, 1);
    block.record(0.5, {5.0, 6.0});
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.element(0, 0), 1.0);
    EXPECT_EQ(block.element(0, 1), 2.0);
    EXPECT_EQ(block.element(1, 0), 3.0);
    EXPECT_EQ(block.element(1, 1), 0.0);
    EXPECT_EQ(block.element(2, 0), 5.0);
    EXPECT_EQ(block.element(2, 1), 0.0);
}

// An int8 port is a recognized type, so unlike type 9 it raises no message, but its values are not
// put into a buffer laid out for doubles.
TEST(CaptureTuned, APortTypeOtherThanTheBuffersStoresNothing) {
    Recorder block(RecorderConfig{});
    block.start();
    block.setPortType(OUTPUT_INT8);
    block.output(0.0);
    block.setPortType(OUTPUT_DOUBLE);
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.column0(), (std::vector<double>{0, 0, 0, 0, 0}));
}

}  // namespace
