// SPDX-License-Identifier: MIT
// The loop of the fault suites: a run with its first call of a kind
// failing, then its second, and so on, until a run makes fewer calls than
// the one to fail, each run checked by the suite.
#ifndef VORNALEK_TESTS_FAULT_LOOP_H
#define VORNALEK_TESTS_FAULT_LOOP_H

#include <gtest/gtest.h>

#include <string>

namespace vornalek::test {

// Calls attempt(k, reachedEnd) for k = 1, 2, ... below limit, under a trace
// naming k. The attempt runs with the k-th call failing, checks the run,
// and sets reachedEnd once the k-th call never came (the loop's last run).
// The loop also ends at a fatal failure of the attempt. Returns the k of
// the last run; fails the test when the calls come to no end below limit.
template <class Attempt>
long faultLoop(long limit, Attempt&& attempt) {
    for (long k = 1; k < limit; ++k) {
        SCOPED_TRACE("failing call " + std::to_string(k));
        bool reachedEnd = false;
        attempt(k, reachedEnd);
        if (reachedEnd || testing::Test::HasFatalFailure()) return k;
    }
    ADD_FAILURE() << "the calls did not come to an end below " << limit;
    return limit;
}

}  // namespace vornalek::test

#endif
