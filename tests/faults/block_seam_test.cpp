// SPDX-License-Identifier: MIT
// The block's methods with one of its allocations or stream operations
// failing: a lack of memory is reported as such, what can be written is
// written, and a data file removed while written is not reported as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "block/io_seam.h"
#include "block/write_buffer.h"
#include "faults/seam_control.h"
#include "support/block_messages.h"
#include "support/recorder_fixture.h"

namespace {

using vornalek::test::kStartAlloc;
using vornalek::test::kTerminateAlloc;
using vornalek::test::kWriteFailed;
using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;
using vornalek::test::TempDir;

// Allocations of a run: the buffer at start, then the texts of FILE_NAME
// and NUMBER_FORMAT and the write buffer at terminate.
const int64_t kBufferAllocation = 1;
const int64_t kNameAllocation = 2;
const int64_t kFormatAllocation = 3;
const int64_t kWriteBufferAllocation = 4;

class BlockSeam : public ::testing::Test {
protected:
    BlockSeam() {
        config.fileName = dir.file("data.txt");
        config.tEnd = 0.5;
        config.format = "%6d";
        config.typeId = OUTPUT_INT16;
    }
    void TearDown() override { blockSeamFailCall(SEAM_ALLOCATION, 0); }

    // Start, one sample at 0.25, terminate.
    void run(Recorder& block) {
        block.start();
        if (block.slot() != nullptr) block.record(0.25, {-3});
        block.terminate();
    }

    TempDir dir;
    RecorderConfig config;
};

TEST_F(BlockSeam, TheBufferRefusedAtStart) {
    Recorder block(config);
    blockSeamFailCall(SEAM_ALLOCATION, kBufferAllocation);
    run(block);
    EXPECT_EQ(block.error(), kStartAlloc);
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_EQ(readFile(config.fileName), std::nullopt);
}

TEST_F(BlockSeam, AFormatWithoutMemoryIsNoFormatMistake) {
    Recorder block(config);
    blockSeamFailCall(SEAM_ALLOCATION, kFormatAllocation);
    run(block);
    // Written with the default format, and the lack of memory reported.
    EXPECT_EQ(block.error(), kTerminateAlloc);
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_EQ(readFile(config.fileName), "0 \n-3 \n0 \n");
}

TEST_F(BlockSeam, ANameWithoutMemoryOpensNoFile) {
    Recorder block(config);
    blockSeamFailCall(SEAM_ALLOCATION, kNameAllocation);
    run(block);
    EXPECT_EQ(block.error(), kTerminateAlloc);
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(BlockSeam, AllFourAllocationsWithMemory) {
    Recorder block(config);
    blockSeamFailCall(SEAM_ALLOCATION, 0);
    run(block);
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(blockSeamCalls(SEAM_ALLOCATION), kWriteBufferAllocation);
    EXPECT_EQ(readFile(config.fileName), "     0\n    -3\n     0\n");
}

// Without its write buffer the block writes through a small one of its own.
TEST_F(BlockSeam, AWriteBufferWithoutMemoryStillWritesTheFile) {
    Recorder block(config);
    blockSeamFailCall(SEAM_ALLOCATION, kWriteBufferAllocation);
    run(block);
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_EQ(blockSeamCalls(SEAM_ALLOCATION), kWriteBufferAllocation);
    EXPECT_EQ(readFile(config.fileName), "     0\n    -3\n     0\n");
}

// The same with a recording many times the small buffer: every row.
TEST_F(BlockSeam, AWriteBufferWithoutMemoryStillWritesALargeFile) {
    config.tEnd = 5000.0;
    config.ts = 0.5;  // 10001 rows of two
    config.channels = 2;
    config.format = "%.17g ";
    config.typeId = OUTPUT_DOUBLE;
    Recorder block(config);
    blockSeamFailCall(SEAM_ALLOCATION, kWriteBufferAllocation);
    block.start();
    std::string expected;
    for (int r = 0; r < 10001; ++r) {
        const double a = r / 3.0;
        const double b = -r * 1e-7;
        block.record(r * 0.5, {a, b});
        expected += vornalek::test::printed("%.17g %.17g \n", a, b);
    }
    block.terminate();
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(blockSeamCalls(SEAM_ALLOCATION), kWriteBufferAllocation);
    EXPECT_EQ(readFile(config.fileName), expected);
}

// Every row loop writes through the small buffer what it writes through the
// write buffer: many rows, each loop's format, the write buffer refused.
TEST(BlockSeamFallback, EveryRowLoopWritesTheSameFileThroughTheSmallBuffer) {
    const std::string longLiteral(40, '~');
    const struct {
        const char* name;
        int32_t typeId;
        std::string format;
    } cases[] = {
        {"runs of plain decimals", OUTPUT_INT32, "%d,"},
        {"snprintf groups", OUTPUT_DOUBLE, "%a "},
        {"snprintf groups with #", OUTPUT_DOUBLE, "%%%#.3g|"},
        {"one value at a time", OUTPUT_DOUBLE, "%+9.2f "},
        {"plain hexadecimal", OUTPUT_INT32, "%x "},
        {"long literals", OUTPUT_INT32, "<" + longLiteral + "%%%d" + longLiteral + ">"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string expected;
        for (int r = 0; r < 3001; ++r) {
            for (int k = 0; k < 3; ++k) {
                const double v = (r - 1500) * (k + 1) / 7.0;
                expected += c.typeId == OUTPUT_DOUBLE
                                ? vornalek::test::printed(c.format.c_str(), v)
                                : vornalek::test::printed(c.format.c_str(), static_cast<int>(v));
            }
            expected += "\n";
        }
        for (const bool refused : {false, true}) {
            RecorderConfig config;
            config.fileName = dir.file(refused ? "small.txt" : "large.txt");
            config.channels = 3;
            config.tEnd = 3000.0;
            config.ts = 1.0;
            config.typeId = c.typeId;
            config.format = c.format;
            Recorder block(config);
            blockSeamFailCall(SEAM_ALLOCATION, refused ? kWriteBufferAllocation : 0);
            block.start();
            for (int r = 0; r < 3001; ++r) {
                std::vector<double> row;
                for (int k = 0; k < 3; ++k) {
                    const double v = (r - 1500) * (k + 1) / 7.0;
                    row.push_back(c.typeId == OUTPUT_DOUBLE ? v : static_cast<int>(v));
                }
                block.record(r, row);
            }
            block.terminate();
            EXPECT_EQ(blockSeamCalls(SEAM_ALLOCATION), kWriteBufferAllocation) << c.name;
            blockSeamFailCall(SEAM_ALLOCATION, 0);
            EXPECT_EQ(block.error(), "") << c.name;
            EXPECT_EQ(readFile(config.fileName), expected) << c.name << (refused ? ", small" : "");
        }
    }
}

// Text reaches the file in large writes, also when a row holds more values
// than one reserve of the loop serves: 256 channels of the one-value-at-a-
// time loops, each data file some 2 MiB, in a handful of stream calls (the
// open, a write per filled buffer, the flush and the close).
TEST(BlockSeamWrites, AWideRecordingReachesTheFileInLargeWrites) {
    const int32_t channels = 256;
    const int rows = 801;
    for (const char* format : {"%g ", "%+9.2f "}) {
        TempDir dir;
        RecorderConfig config;
        config.fileName = dir.file("wide.txt");
        config.channels = channels;
        config.tEnd = rows - 1.0;
        config.ts = 1.0;
        config.typeId = OUTPUT_DOUBLE;
        config.format = format;
        Recorder block(config);
        block.start();
        const std::string expected = block.recordPrinted(
            format, rows, channels, [](int r, int c) { return (r - 400) * (c + 1) / 7.0; });
        blockSeamFailCall(SEAM_STREAM, 0);
        block.terminate();
        EXPECT_EQ(block.error(), "") << format;
        EXPECT_EQ(readFile(config.fileName), expected) << format;
        const int64_t writes = static_cast<int64_t>(expected.size() / (WRITE_BUFFER_BYTES / 2)) + 1;
        EXPECT_LE(blockSeamCalls(SEAM_STREAM), 3 + writes)
            << format << ", " << expected.size() << " bytes";
    }
}

void removeFolder(void* folder) {
    std::filesystem::remove_all(*static_cast<const std::filesystem::path*>(folder));
}

// POSIX keeps writing to a file whose folder is gone; nothing of it is left.
TEST_F(BlockSeam, AFileRemovedWhileWrittenIsAWriteError) {
    Recorder block(config);
    std::filesystem::path folder = dir.path() / "out";
    std::filesystem::create_directory(folder);
    block.tune(FILE_NAME, block.arrays().bytes((folder / "data.txt").string()));
    // Stream call 1 is the open; call 2 the write of the gathered text.
    blockSeamActBeforeCall(SEAM_STREAM, 2, removeFolder, &folder);
    run(block);
    EXPECT_EQ(block.error(), kWriteFailed);
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(BlockSeam, AFailedCloseIsAWriteErrorAndStillCloses) {
    Recorder block(config);
    // The open, one write of the gathered text, the flush, the close.
    blockSeamFailCall(SEAM_STREAM, 4);
    run(block);
    EXPECT_EQ(block.error(), kWriteFailed);
    EXPECT_EQ(blockSeamCalls(SEAM_STREAM), 4);
    EXPECT_EQ(readFile(config.fileName), "     0\n    -3\n     0\n");
}

}  // namespace
