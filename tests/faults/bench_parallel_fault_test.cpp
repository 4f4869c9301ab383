// SPDX-License-Identifier: MIT
// The test bench running the module with the fault seam on a recording
// large enough for the writer's worker threads (VORNALEK_THREADS=4), every
// call of each kind that an undisturbed run makes refused in turn: a
// thread that cannot start, the write buffer or a worker's block refused
// (benign calls) leave the run as an undisturbed one leaves it, byte for
// byte; a refused allocation of the start or of a dialog text is told; a
// failing open, write, flush or close ends the run with status 1 and its
// message, the file holding the text written before the failure.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "faults/seam_bench_run.h"
#include "faults/seam_loop.h"
#include "support/block_messages.h"

namespace {

using vornalek::test::BenchRun;
using vornalek::test::kOpenFailed;
using vornalek::test::kStartAlloc;
using vornalek::test::kTerminateAlloc;
using vornalek::test::kWriteFailed;
using vornalek::test::runSeamBench;
using vornalek::test::sameRun;
using vornalek::test::seamFaultLoop;
using vornalek::test::seamSetting;

// 150,000 rows of two channels of the built-in signal under %.17g: about
// 5.8 MB of text, ten tasks of the workers.
BenchRun runLarge(const std::string& fail) {
    return runSeamBench(fail, {"VORNALEK_THREADS=4"},
                        {"run", "--quiet", "--module", VORNALEK_SEAM_MODULE_PATH, "2",
                         "[0 149.999]", "0.001", "'rec.txt'", "'%.17g '", "1"});
}

const BenchRun& undisturbed() {
    static const BenchRun run = runLarge("");
    return run;
}

// Call n of the kind refused.
BenchRun refused(int kind, int64_t n) { return runLarge(seamSetting(kind, n)); }

::testing::AssertionResult same(const BenchRun& run) { return sameRun(run, undisturbed()); }

class BenchParallelFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(undisturbed().status, 0) << undisturbed().err;
        ASSERT_TRUE(undisturbed().file);
        ASSERT_GT(undisturbed().file->size(), 5000000u);
        ASSERT_EQ(undisturbed().refusal, SEAM_NOT_REFUSED);
    }
};

TEST_F(BenchParallelFaults, AThreadThatCannotStartChangesNothingOfTheFile) {
    // Three workers beside the calling thread.
    ASSERT_EQ(undisturbed().calls[SEAM_THREAD], 3);
    const auto counts = seamFaultLoop(
        SEAM_THREAD, undisturbed().calls[SEAM_THREAD],
        [](int64_t n) { return refused(SEAM_THREAD, n); }, same,
        [](int64_t, const BenchRun& run) {
            ADD_FAILURE() << "a thread's start told: " << run.err;
        });
    EXPECT_EQ(counts.benign, 3);
}

// Allocation 1 is the capture buffer at the start: no recording, no file.
// At the terminate, 2 holds FILE_NAME's text: no file; 3 NUMBER_FORMAT's:
// the recording in the default format, this run's own. The write buffer
// and the workers' blocks after them are benign.
TEST_F(BenchParallelFaults, EveryRefusedAllocationIsToldOrChangesNothing) {
    const auto counts = seamFaultLoop(
        SEAM_ALLOCATION, undisturbed().calls[SEAM_ALLOCATION],
        [](int64_t n) { return refused(SEAM_ALLOCATION, n); }, same,
        [](int64_t n, const BenchRun& run) {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_EQ(run.lastError, n == 1 ? kStartAlloc : kTerminateAlloc) << run.err;
            EXPECT_LE(n, 3) << "a refusal that no rule here names";
            if (n == 3) {
                EXPECT_TRUE(run.file == undisturbed().file);
            } else {
                EXPECT_EQ(run.file, std::nullopt);
            }
        });
    EXPECT_EQ(counts.told, 3);
    // The write buffer and eight blocks: two for each of four threads.
    EXPECT_EQ(counts.benign, 9);
}

// Every stream call refused in turn, the writes among them while the
// workers format: status 1 and the message, the file a beginning of the
// undisturbed one.
TEST_F(BenchParallelFaults, EveryFailedWriteEndsInTheMessageAndKeepsWhatWasWritten) {
    const std::string& whole = *undisturbed().file;
    const auto counts = seamFaultLoop(
        SEAM_STREAM, undisturbed().calls[SEAM_STREAM],
        [](int64_t n) { return refused(SEAM_STREAM, n); }, same,
        [&](int64_t n, const BenchRun& run) {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.lastError, n == 1 ? kOpenFailed : kWriteFailed);
            if (n == 1) {
                EXPECT_EQ(run.file, std::nullopt);
                return;
            }
            ASSERT_TRUE(run.file);
            EXPECT_TRUE(whole.compare(0, run.file->size(), *run.file) == 0) << "not a beginning";
        });
    // The open, a write of the first rows and one of each task, the flush
    // and the close.
    EXPECT_GT(counts.told, 10);
    EXPECT_EQ(counts.benign, 0);
}

}  // namespace
