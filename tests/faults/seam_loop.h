// SPDX-License-Identifier: MIT
// The fault loop of the block's seam: every call of a kind that an
// undisturbed run makes is refused in turn, and each refusal is held to
// what it must give. A refused call that the block marks benign must leave
// the undisturbed run's data file, byte for byte, and no message; any other
// refusal must give its own message and data file, which the suite names.
#ifndef VORNALEK_TESTS_FAULTS_SEAM_LOOP_H
#define VORNALEK_TESTS_FAULTS_SEAM_LOOP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "faults/seam_control.h"
#include "faults/seam_report.h"

namespace vornalek::test {

// How many refusals of the loop were of each sort.
struct SeamLoopCounts {
    int64_t told = 0;
    int64_t benign = 0;
};

// For n = 1 to `calls` (the undisturbed run's count of calls of `kind`),
// run(n) makes a run with call n of the kind refused and returns its
// result, whose `refusal` says what became of that call (SEAM_REFUSED,
// SEAM_REFUSED_BENIGN). Call n must come, as the runs are alike until it.
// A benign refusal must pass same(result), the undisturbed run's bytes;
// any other is handed to told(n, result), which checks its message and its
// file. Call calls + 1 is asked for once more: it must never come, and the
// run must pass same(result). Each run is traced as "kind:n".
template <class Run, class Same, class Told>
SeamLoopCounts seamFaultLoop(int kind, int64_t calls, Run&& run, Same&& same, Told&& told) {
    SeamLoopCounts counts;
    for (int64_t n = 1; n <= calls + 1; ++n) {
        SCOPED_TRACE(std::string(kSeamKindNames[kind]) + ":" + std::to_string(n));
        const auto result = run(n);
        if (n > calls) {
            EXPECT_EQ(result.refusal, SEAM_NOT_REFUSED) << "more calls than the undisturbed run";
            EXPECT_TRUE(same(result));
            break;
        }
        if (result.refusal == SEAM_REFUSED_BENIGN) {
            ++counts.benign;
            EXPECT_TRUE(same(result)) << "a benign call refused";
        } else if (result.refusal == SEAM_REFUSED) {
            ++counts.told;
            told(n, result);
        } else {
            ADD_FAILURE() << "the call never came: fewer calls than the undisturbed run";
        }
        if (testing::Test::HasFatalFailure()) break;
    }
    return counts;
}

}  // namespace vornalek::test

#endif
