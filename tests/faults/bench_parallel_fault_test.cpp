// SPDX-License-Identifier: MIT
// The test bench running the module with the fault seam on a recording
// large enough for the writer's worker threads (VORNALEK_THREADS=4): a
// thread that cannot start or a block refused leaves the data file as an
// undisturbed run writes it; a failing write or close ends the run with
// status 1 and "Could not write the data file", the file holding the text
// written before the failure.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "faults/seam_bench_run.h"
#include "support/block_messages.h"
#include "support/fault_loop.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using vornalek::test::BenchRun;
using vornalek::test::faultLoop;
using vornalek::test::kOpenFailed;
using vornalek::test::kStartAlloc;
using vornalek::test::kTerminateAlloc;
using vornalek::test::kWriteFailed;
using vornalek::test::runSeamBench;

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

TEST(BenchParallelFaults, AThreadThatCannotStartChangesNothingOfTheFile) {
    ASSERT_EQ(undisturbed().status, 0) << undisturbed().lastError;
    ASSERT_TRUE(undisturbed().file);
    ASSERT_GT(undisturbed().file->size(), 5000000u);
    for (int n = 1; n <= 3; ++n) {
        const BenchRun run = runLarge("thread:" + std::to_string(n));
        EXPECT_EQ(run.status, 0) << "thread:" << n << " " << run.lastError;
        EXPECT_TRUE(run.file == undisturbed().file) << "thread:" << n;
    }
}

// Every allocation of the block refused in turn: a lack of memory at the
// start or for the dialog texts is told; the write buffer and the workers'
// blocks refused leave the file as it is.
TEST(BenchParallelFaults, EveryRefusedAllocationIsToldOrChangesNothing) {
    ASSERT_EQ(undisturbed().status, 0) << undisturbed().lastError;
    int unchanged = 0;
    for (int n = 1; n <= 16; ++n) {
        const BenchRun run = runLarge("allocation:" + std::to_string(n));
        if (run.status == 0) {
            EXPECT_TRUE(run.file == undisturbed().file) << "allocation:" << n;
            ++unchanged;
            continue;
        }
        EXPECT_EQ(run.status, 1) << "allocation:" << n;
        EXPECT_TRUE(run.lastError == kStartAlloc || run.lastError == kTerminateAlloc)
            << "allocation:" << n << " " << run.lastError;
    }
    // The write buffer and eight blocks at least, and the run past them.
    EXPECT_GE(unchanged, 10);
}

// Every stream call refused in turn, the writes among them while the
// workers format: status 1 and the message, the file a beginning of the
// undisturbed one, until a run makes fewer calls than the one refused.
TEST(BenchParallelFaults, EveryFailedWriteEndsInTheMessageAndKeepsWhatWasWritten) {
    ASSERT_EQ(undisturbed().status, 0) << undisturbed().lastError;
    const std::string& whole = *undisturbed().file;
    const long last = faultLoop(1000, [&](long n, bool& reachedEnd) {
        const BenchRun run = runLarge("stream:" + std::to_string(n));
        if (run.status == 0) {
            EXPECT_TRUE(run.file == undisturbed().file);
            reachedEnd = true;
            return;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.lastError, n == 1 ? kOpenFailed : kWriteFailed);
        if (n > 1) {
            ASSERT_TRUE(run.file);
            EXPECT_TRUE(whole.compare(0, run.file->size(), *run.file) == 0) << "not a beginning";
        }
    });
    // The open, a write of the first rows and one of each task, the flush
    // and the close.
    EXPECT_GT(last, 10);
}

}  // namespace
