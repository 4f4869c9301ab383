// SPDX-License-Identifier: MIT
// What mdlStart allocates and what mdlOutputs stores: the zeroed buffer,
// values of every output type unconverted, whole rows replaced.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/recorder_fixture.h"

namespace {

using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;

TEST(CaptureStart, AllocatesTheWindowZeroedWithItsGeometry) {
    RecorderConfig config;
    config.channels = 3;
    config.typeId = OUTPUT_INT16;
    Recorder block(config);
    block.start();
    ASSERT_EQ(block.error(), "");
    // Stops the test here on failure, because the geometry and element reads below need an
    // allocated buffer.
    ASSERT_NE(block.slot(), nullptr);
    const CaptureGeometry g = block.geometry();
    // The config leaves window and sample time at their defaults, [0, 1] and 0.25: four steps plus
    // the row of the start time give five rows.
    EXPECT_EQ(g.rows, 5);
    EXPECT_EQ(g.channels, 3);
    EXPECT_EQ(g.typeId, OUTPUT_INT16);
    for (int32_t r = 0; r < g.rows; ++r) {
        for (int32_t c = 0; c < g.channels; ++c) {
            // An int16 element is two bytes wide, hence two zeros for each row and channel.
            EXPECT_EQ(block.elementBytes(r, c), (std::vector<unsigned char>{0, 0}));
        }
    }
}

// One value of each output type, as the port carries it.
struct StoreCase {
    int32_t typeId;
    // Must be exactly as long as one element of typeId, since it is compared with whole elements
    // read back from the buffer.
    std::vector<unsigned char> bytes;
};

// Names the case in test output.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << "type " << c.typeId; }

template <class T>
std::vector<unsigned char> bytesOf(T value) {
    // Copies the value's object representation, so the expected bytes follow the machine's own
    // byte order. T has to be trivially copyable.
    std::vector<unsigned char> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

class CaptureStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(CaptureStore, KeepsThePortsBytesUnconverted) {
    const StoreCase& c = GetParam();
    RecorderConfig config;
    config.channels = 2;
    config.typeId = c.typeId;
    Recorder block(config);
    block.start();
    // Hands the port the bytes themselves, where record() takes doubles, so the value is not
    // converted on its way in.
    block.host().setInputRaw(0, c.bytes.data(), c.bytes.size());
    block.host().setInputRaw(1, c.bytes.data(), c.bytes.size());
    // With the default window this is row 2: 0.5 / 0.25 + 0.5 = 2.5, truncated.
    block.output(0.5);
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.elementBytes(2, 0), c.bytes);
    EXPECT_EQ(block.elementBytes(2, 1), c.bytes);
    // Row 1 had no hit and must still hold the zeros from start().
    EXPECT_EQ(block.elementBytes(1, 1), std::vector<unsigned char>(c.bytes.size(), 0));
}

// The values make a conversion visible: -0.1 would lose bits as a float, and 65535 and 4294967295
// do not fit the signed type of the same width.
INSTANTIATE_TEST_SUITE_P(Types, CaptureStore,
                         ::testing::Values(StoreCase{OUTPUT_DOUBLE, bytesOf(-0.1)},
                                           StoreCase{OUTPUT_SINGLE, bytesOf(0.1f)},
                                           StoreCase{OUTPUT_INT8, bytesOf(int8_t{-5})},
                                           StoreCase{OUTPUT_UINT8, bytesOf(uint8_t{250})},
                                           StoreCase{OUTPUT_INT16, bytesOf(int16_t{-3})},
                                           StoreCase{OUTPUT_UINT16, bytesOf(uint16_t{65535})},
                                           StoreCase{OUTPUT_INT32,
                                                     bytesOf(int32_t{-2147483647 - 1})},
                                           StoreCase{OUTPUT_UINT32, bytesOf(uint32_t{4294967295u})},
                                           // A boolean byte other than 0 and 1 is kept as it is.
                                           StoreCase{OUTPUT_BOOLEAN, bytesOf(uint8_t{2})}),
                         [](const ::testing::TestParamInfo<StoreCase>& p) {
                             // The name depends on the type id alone, so a second case for the
                             // same type would produce a duplicate test name.
                             return "Type" + std::to_string(p.param.typeId);
                         });

TEST(CaptureRows, ALaterHitOnTheSameRowReplacesEveryChannel) {
    RecorderConfig config;
    config.channels = 2;
    Recorder block(config);
    block.start();
    // 0.25 / 0.25 + 0.5 = 1.5 truncates to row 1, which the next hit must overwrite in both
    // channels.
    block.record(0.25, {1.0, 2.0});
    block.record(0.3, {7.0, 8.0});  // (0.3 / 0.25) + 0.5 truncates to row 1 too
    EXPECT_EQ(block.element(1, 0), 7.0);
    EXPECT_EQ(block.element(1, 1), 8.0);
}

TEST(CaptureRows, AFractionalChannelCountIsTruncated) {
    RecorderConfig config;
    config.channels = 2.7;
    Recorder block(config);
    // Checked before start(): the port already has the truncated width, and the buffer made later
    // has to agree with it.
    EXPECT_EQ(block.host().inputWidth(), 2u);
    block.start();
    EXPECT_EQ(block.geometry().channels, 2);
    block.record(0.0, {3.0, 4.0});
    EXPECT_EQ(block.element(0, 0), 3.0);
    EXPECT_EQ(block.element(0, 1), 4.0);
}

}  // namespace
