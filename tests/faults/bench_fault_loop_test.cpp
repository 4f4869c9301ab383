// SPDX-License-Identifier: MIT
// The test bench running the module built with the fault seam, armed
// through the environment, once per failing call N until a run succeeds:
// every failed run exits with status 1 and the block's message naming what
// failed as the last line of standard error; the successful run writes the
// data file of an undisturbed run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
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

// The bench in a folder of its own: a tuned run of two channels of the
// built-in signal over [0 1] every 0.25, with `fail` (kind:N or "") in
// the seam's environment variable.
BenchRun runBench(const std::string& fail) {
    return runSeamBench(fail, {},
                        {"run", "--module", VORNALEK_SEAM_MODULE_PATH, "--stop", "1", "--tune",
                         "0.5:4='%.3f '", "2", "[0 1]", "0.25", "'rec.txt'", "'%g '", "1"});
}

struct KindCase {
    const char* kind;
    std::set<std::string> messages;  // what a failed run may end with
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

class BenchFaultLoop : public ::testing::TestWithParam<KindCase> {};

TEST_P(BenchFaultLoop, EveryFailedCallEndsInOneMessageAndStatusOne) {
    const BenchRun undisturbed = runBench("");
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.lastError;
    ASSERT_TRUE(undisturbed.file);

    const KindCase& c = GetParam();
    const long last = faultLoop(1000, [&](long n, bool& reachedEnd) {
        SCOPED_TRACE(std::string(c.kind) + ":" + std::to_string(n));
        const BenchRun run = runBench(std::string(c.kind) + ":" + std::to_string(n));
        if (run.status == 0) {
            EXPECT_EQ(run.file, undisturbed.file);
            reachedEnd = true;
            return;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(c.messages.count(run.lastError), 1u) << run.lastError;
    });
    const long failed = last - 1;
    EXPECT_GT(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BenchFaultLoop,
                         ::testing::Values(KindCase{"allocation", {kStartAlloc, kTerminateAlloc}},
                                           KindCase{"stream", {kOpenFailed, kWriteFailed}}),
                         [](const ::testing::TestParamInfo<KindCase>& p) {
                             return std::string(p.param.kind);
                         });

}  // namespace
