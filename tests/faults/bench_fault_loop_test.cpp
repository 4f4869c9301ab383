// SPDX-License-Identifier: MIT
// The test bench running the module built with the fault seam, armed
// through the environment: every allocation and every stream call that an
// undisturbed run makes is refused in turn. A refused call that the block
// absorbs (benign) leaves the undisturbed run as it was, byte for byte;
// every other refusal exits with status 1, the block's message naming what
// failed as the last line of standard error, and the data file that
// refusal leaves.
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

// The bench in a folder of its own: a run of two channels of the built-in
// signal over [0 1] every 0.25 with `format`, tuned to `tuned` at 0.5, with
// `fail` (kind:N or "") in the seam's environment variable.
BenchRun runBench(const std::string& fail, const std::string& format = "'%g '",
                  const std::string& tuned = "'%.3f '") {
    return runSeamBench(fail, {},
                        {"run", "--module", VORNALEK_SEAM_MODULE_PATH, "--stop", "1", "--tune",
                         "0.5:4=" + tuned, "2", "[0 1]", "0.25", "'rec.txt'", format, "1"});
}

class BenchFaultLoop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(undisturbed.status, 0) << undisturbed.err;
        ASSERT_TRUE(undisturbed.file);
        ASSERT_EQ(undisturbed.refusal, SEAM_NOT_REFUSED);
    }
    // Each call of `kind` of the undisturbed run refused in turn, the told
    // refusals checked by told(n, run).
    template <class Told>
    vornalek::test::SeamLoopCounts refuseEach(int kind, Told&& told) const {
        return seamFaultLoop(
            kind, undisturbed.calls[static_cast<std::size_t>(kind)],
            [kind](int64_t n) { return runBench(seamSetting(kind, n)); },
            [this](const BenchRun& run) { return sameRun(run, undisturbed); }, told);
    }

    const BenchRun undisturbed = runBench("");
};

// Allocation 1 is the capture buffer at the start: no recording, no file.
// At the terminate, 2 holds FILE_NAME's text: no file; 3 NUMBER_FORMAT's:
// the recording in the default format.
TEST_F(BenchFaultLoop, EveryRefusedAllocationIsToldOrLeavesTheRunAsItWas) {
    const BenchRun defaultFormat = runBench("", "'%.17g '", "'%.17g '");
    ASSERT_EQ(defaultFormat.status, 0) << defaultFormat.err;
    const auto counts = refuseEach(SEAM_ALLOCATION, [&](int64_t n, const BenchRun& run) {
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.lastError, n == 1 ? kStartAlloc : kTerminateAlloc) << run.err;
        if (n == 3) {
            EXPECT_EQ(run.file, defaultFormat.file);
        } else {
            EXPECT_LE(n, 3) << "a refusal that no rule here names";
            EXPECT_EQ(run.file, std::nullopt);
        }
    });
    EXPECT_EQ(counts.told, 3);
    // The write buffer: written through the small one, nothing lost.
    EXPECT_EQ(counts.benign, 1);
}

// Stream call 1 is the open: no file. Every later one, a write, the flush
// or the close, keeps the text written before it.
TEST_F(BenchFaultLoop, EveryRefusedStreamCallIsToldAndKeepsWhatWasWritten) {
    const auto counts = refuseEach(SEAM_STREAM, [&](int64_t n, const BenchRun& run) {
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.lastError, n == 1 ? kOpenFailed : kWriteFailed) << run.err;
        if (n == 1) {
            EXPECT_EQ(run.file, std::nullopt);
            return;
        }
        ASSERT_TRUE(run.file);
        EXPECT_EQ(undisturbed.file->compare(0, run.file->size(), *run.file), 0)
            << "not a beginning: " << *run.file;
    });
    // The open, one write of the gathered text, the flush, the close.
    EXPECT_EQ(counts.told, 4);
    EXPECT_EQ(counts.benign, 0);
}

}  // namespace
