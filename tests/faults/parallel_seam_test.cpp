// SPDX-License-Identifier: MIT
// The writer's worker threads with one of the calling thread's calls
// failing: a thread that cannot start, a block of text that cannot be
// allocated, a write that fails while workers are formatting. The file
// is then written whole by fewer threads, or keeps what was written before
// the failure and the block tells it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>

#include "block/io_seam.h"
#include "faults/seam_control.h"
#include "faults/seam_loop.h"
#include "support/block_messages.h"
#include "support/parallel_recording.h"

namespace {

using vornalek::test::expectedText;
using vornalek::test::fillRecording;
using vornalek::test::kOpenFailed;
using vornalek::test::kTerminateAlloc;
using vornalek::test::kWriteFailed;
using vornalek::test::LargeRecording;
using vornalek::test::largeRecordingConfig;
using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::sameText;
using vornalek::test::seamFaultLoop;
using vornalek::test::TempDir;
using vornalek::test::thirds;
using vornalek::test::ThreadSetting;
using vornalek::test::zerosThenLong;

// The allocations of a run before the workers' blocks: the capture buffer,
// the texts of FILE_NAME and NUMBER_FORMAT, the write buffer; counted from
// the terminate, the write buffer is the third.
const int64_t kWriteBufferAllocation = 4;
const int64_t kTerminateWriteBuffer = 3;

// About 5.4 MB of text: nine tasks of the pipeline.
const LargeRecording kRecording = {"17 digits", OUTPUT_DOUBLE, "%.17g ", 4, 80000, thirds};

const std::string& expected() {
    static const std::string text = expectedText(kRecording);
    return text;
}

// One run of the block, the seam armed by `arm` after the start.
struct Outcome {
    std::string error;
    std::optional<std::string> file;
    int64_t threadStarts;
    int64_t allocations;
    int64_t streamCalls;
    int refusal;  // what became of the call to fail
};

template <class Arm>
Outcome runBlock(const std::optional<std::string>& threads, Arm arm,
                 const LargeRecording& recording = kRecording) {
    const ThreadSetting setting(threads);
    TempDir dir;
    Recorder block(largeRecordingConfig(recording, dir.file("data.txt")));
    blockSeamFailCall(SEAM_ALLOCATION, 0);
    fillRecording(block, recording);
    arm();
    block.terminate();
    Outcome outcome = {block.error(),
                       readFile(dir.file("data.txt")),
                       blockSeamCalls(SEAM_THREAD),
                       blockSeamCalls(SEAM_ALLOCATION),
                       blockSeamCalls(SEAM_STREAM),
                       blockSeamRefusal()};
    EXPECT_EQ(block.slot(), nullptr);
    blockSeamFailCall(SEAM_ALLOCATION, 0);
    return outcome;
}

void noFault() { blockSeamFailCall(SEAM_ALLOCATION, 0); }

// Four threads with call n of `kind` refused after the start.
Outcome refused(int kind, int64_t n) {
    return runBlock(std::string("4"), [kind, n] { blockSeamFailCall(kind, n); });
}

// The run as an undisturbed one ends: no message, the whole text.
::testing::AssertionResult same(const Outcome& outcome) {
    if (!outcome.error.empty()) return ::testing::AssertionFailure() << outcome.error;
    return sameText(outcome.file, expected());
}

// The workers started: one fewer than the threads, whatever the setting
// allows, no more than the nine tasks need, and none for a small recording.
TEST(ParallelSeam, TheThreadSettingStartsItsWorkers) {
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    // At most 16 threads by default, and no more than the nine tasks.
    const int64_t byDefault = std::min<int64_t>(std::min<int64_t>(processors, 16), 9) - 1;
    const struct {
        std::optional<std::string> setting;
        int64_t workers;
    } cases[] = {{"1", 0},
                 {"2", 1},
                 {"4", 3},
                 {"8", 7},
                 {"10", 8},
                 {"64", 8},
                 {std::nullopt, byDefault},
                 {"0", byDefault},
                 {"65", byDefault},
                 {"4x", byDefault},
                 {"", byDefault}};
    for (const auto& c : cases) {
        const Outcome outcome = runBlock(c.setting, noFault);
        const std::string name = c.setting ? "\"" + *c.setting + "\"" : "unset";
        EXPECT_EQ(outcome.threadStarts, c.workers) << name;
        EXPECT_EQ(outcome.error, "") << name;
        EXPECT_TRUE(sameText(outcome.file, expected())) << name;
    }
}

TEST(ParallelSeam, ASmallRecordingStartsNoWorker) {
    const LargeRecording small = {"small", OUTPUT_DOUBLE, "%g ", 2, 1000, thirds};
    const ThreadSetting setting(std::string("8"));
    TempDir dir;
    Recorder block(largeRecordingConfig(small, dir.file("data.txt")));
    blockSeamFailCall(SEAM_ALLOCATION, 0);
    fillRecording(block, small);
    block.terminate();
    EXPECT_EQ(blockSeamCalls(SEAM_THREAD), 0);
    EXPECT_EQ(blockSeamCalls(SEAM_ALLOCATION), kWriteBufferAllocation);
    EXPECT_EQ(block.error(), "");
    EXPECT_TRUE(sameText(readFile(dir.file("data.txt")), expectedText(small)));
}

// A thread that cannot start leaves the workers started before it; with
// none the calling thread formats every task. The file is the same.
TEST(ParallelSeam, AThreadThatCannotStartLeavesFewerWorkers) {
    const Outcome clean = runBlock(std::string("4"), noFault);
    ASSERT_EQ(clean.threadStarts, 3);
    const auto counts = seamFaultLoop(
        SEAM_THREAD, clean.threadStarts,
        [](int64_t n) {
            const Outcome outcome = refused(SEAM_THREAD, n);
            EXPECT_EQ(outcome.threadStarts, std::min<int64_t>(n, 3)) << "start " << n << " refused";
            return outcome;
        },
        same, [](int64_t, const Outcome& outcome) { ADD_FAILURE() << outcome.error; });
    EXPECT_EQ(counts.benign, 3);
}

// Rows that no longer fit their task's block are written all the same,
// with workers and with none (the calling thread then makes every task's
// text between its writes).
TEST(ParallelSeam, RowsOutgrowingTheirBlockAreWrittenWithAndWithoutWorkers) {
    const LargeRecording outgrowing = {"outgrowing", OUTPUT_DOUBLE, "%.17g ", 4,
                                       440000,       zerosThenLong};
    const std::string text = expectedText(outgrowing);
    const struct {
        int64_t refusedStart;  // 0: none
        int64_t starts;
    } cases[] = {{0, 3}, {1, 1}};
    for (const auto& c : cases) {
        const int64_t refused = c.refusedStart;
        const Outcome outcome = runBlock(
            std::string("4"), [refused] { blockSeamFailCall(SEAM_THREAD, refused); }, outgrowing);
        EXPECT_EQ(outcome.threadStarts, c.starts) << "start " << refused << " refused";
        EXPECT_EQ(outcome.error, "") << "start " << refused << " refused";
        EXPECT_TRUE(sameText(outcome.file, text)) << "start " << refused << " refused";
    }
}

// Every allocation of the terminate refused in turn: the texts of
// FILE_NAME (no file) and NUMBER_FORMAT (the default format, the
// recording's own) are told; the blocks of text among the others leave the
// file the same. A refused write buffer keeps to the calling thread; a
// refused block leaves fewer blocks, and with fewer than two no worker is
// started.
TEST(ParallelSeam, EveryRefusedAllocationOfTheBlocksStillWritesTheFile) {
    const Outcome clean = runBlock(std::string("4"), noFault);
    // The write buffer and eight blocks: two for each of four threads.
    ASSERT_EQ(clean.allocations, kTerminateWriteBuffer + 8);
    ASSERT_EQ(clean.threadStarts, 3);
    const auto counts = seamFaultLoop(
        SEAM_ALLOCATION, clean.allocations,
        [](int64_t n) {
            const Outcome outcome = refused(SEAM_ALLOCATION, n);
            if (n >= kTerminateWriteBuffer && outcome.refusal != SEAM_NOT_REFUSED) {
                const int64_t blocks = n - kTerminateWriteBuffer - 1;
                const int64_t workers =
                    n == kTerminateWriteBuffer || blocks < 2 ? 0 : std::min<int64_t>(3, blocks - 1);
                EXPECT_EQ(outcome.allocations, n) << "allocation " << n << " refused";
                EXPECT_EQ(outcome.threadStarts, workers) << "allocation " << n << " refused";
            }
            return outcome;
        },
        same,
        [](int64_t n, const Outcome& outcome) {
            EXPECT_EQ(outcome.error, kTerminateAlloc);
            EXPECT_LT(n, kTerminateWriteBuffer) << "a refusal that no rule here names";
            if (n == 1) {
                EXPECT_EQ(outcome.file, std::nullopt);
            } else {
                EXPECT_TRUE(sameText(outcome.file, expected()));
            }
        });
    EXPECT_EQ(counts.told, 2);
    EXPECT_EQ(counts.benign, 9);
}

// Every stream call refused in turn while workers format. Call 1 is the
// open: no file. After a refused write no write follows it, the file keeps
// the text of the writes before it, and the block tells of the failure.
// The last two are the flush and the close: the text is all there, the
// block still tells of the failure.
TEST(ParallelSeam, AWriteErrorStopsTheWorkersAndKeepsWhatWasWritten) {
    const Outcome clean = runBlock(std::string("4"), noFault);
    ASSERT_EQ(clean.error, "");
    ASSERT_GT(clean.streamCalls, 8);
    std::size_t previous = 0;
    const auto counts = seamFaultLoop(
        SEAM_STREAM, clean.streamCalls, [](int64_t n) { return refused(SEAM_STREAM, n); }, same,
        [&](int64_t n, const Outcome& outcome) {
            if (n == 1) {
                EXPECT_EQ(outcome.error, kOpenFailed);
                EXPECT_EQ(outcome.file, std::nullopt);
                return;
            }
            EXPECT_EQ(outcome.error, kWriteFailed);
            if (n >= clean.streamCalls - 1) {
                EXPECT_TRUE(sameText(outcome.file, expected()));
                return;
            }
            // The close follows the refused write; nothing else does.
            EXPECT_EQ(outcome.streamCalls, n + 1);
            ASSERT_TRUE(outcome.file.has_value());
            EXPECT_TRUE(sameText(outcome.file, expected().substr(0, outcome.file->size())));
            EXPECT_LT(outcome.file->size(), expected().size());
            // Each later write refused keeps more of the text.
            if (n > 2) {
                EXPECT_GT(outcome.file->size(), previous);
            }
            previous = outcome.file->size();
        });
    EXPECT_EQ(counts.told, clean.streamCalls);
    EXPECT_EQ(counts.benign, 0);
}

}  // namespace
