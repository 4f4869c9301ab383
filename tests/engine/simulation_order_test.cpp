// SPDX-License-Identifier: MIT
// The engine's order of calls, observed through the fake module: what is
// sent after a failure at each step, tunings, given hit times, and two
// block instances interleaved.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/fake_module.h"
#include "host/engine/module_loader.h"
#include "host/engine/simulation.h"
#include "host/engine/standin_boundary.h"
#include "support/arrays.h"

namespace {

using namespace vornalek::engine;
using Kind = Outcome::Kind;

// The script that succeeds: failFlag -1 matches none of the flags sent, so failAt has no effect.
// It declares 6 parameters, a double input of width 2, period 0.1 and offset 0. Other scripts are
// this one with single fields changed.
constexpr FakeScript kPlain{-1, 1, 0, 6, 2, 0, 0.1, 0.0, 0};

// Hits of the plain script up to 0.2, fed by the table below.
const std::string kHits =
    "0:104@0[1,2] 0:104@0.10000000000000001[1,2] 0:104@0.20000000000000001[3,4]";

// Runs the engine against the fake and keeps what a test looks at afterwards: the report, the
// block instances and the settings. A test changes `settings` before it calls simulate, which
// resets the fake, builds fresh instances, initializes, runs and returns the log.
class FakeModel : public testing::Test {
protected:
    void SetUp() override {
        module_ = std::make_unique<Module>(FAKE_MODULE_PATH);
        // A second handle to the library that Module loads, used to look up the control functions.
        // The tests rely on both reaching the same copy: the reset and the log must act on the
        // state that the engine's calls change.
        handle_ = dlopen(FAKE_MODULE_PATH, RTLD_NOW);
        ASSERT_NE(handle_, nullptr);
        reset_ = reinterpret_cast<FakeResetFn>(dlsym(handle_, "fakeModuleReset"));
        log_ = reinterpret_cast<FakeLogFn>(dlsym(handle_, "fakeModuleLog"));
        // dlsym gives null for a missing symbol; stopping here keeps simulate from calling through
        // a null pointer.
        ASSERT_TRUE(reset_ && log_);
        // With period 0.1 the hits are 0, 0.1 and 0.2, the stop included, which are the three
        // calls in kHits.
        settings.stop = 0.2;
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when the handle may be null.
        if (handle_) dlclose(handle_);
    }

    // Runs `blocks` instances of the fake under `script`; returns the log.
    std::string simulate(const FakeScript& script, std::size_t blocks = 1) {
        // Must precede the engine's first call, since the log and the numbering of blocks begin
        // anew here.
        reset_(&script);
        std::vector<const mxArray*> params;
        // Six parameters, matching the count that the plain script declares. All blocks share
        // these arrays.
        for (int i = 0; i < 6; ++i) params.push_back(pool.scalar(i));
        instances.clear();
        std::vector<BlockInstance*> pointers;
        for (std::size_t b = 0; b < blocks; ++b) {
            // Owned by the fixture and not by this function, so that a test can still inspect an
            // instance's record after the run. The simulation gets plain pointers.
            instances.push_back(std::make_unique<BlockInstance>(module_->entry(), standinBoundary(),
                                                                module_->blockName(), params));
            pointers.push_back(instances.back().get());
        }
        Simulation simulation(pointers);
        report = simulation.initialize();
        // run is called only after a successful initialize; otherwise the report of initialize,
        // with its failure, is the one that stays. All blocks read the same table.
        if (report.outcome.ok()) {
            std::vector<const SignalSource*> sources(blocks, &table);
            report = simulation.run(sources, settings);
        }
        // The returned text is copied into a string, so a later reset cannot change what the test
        // compares.
        return log_();
    }

    vornalek::test::ArrayPool pool;
    RunSettings settings;
    RunReport report;
    std::vector<std::unique_ptr<BlockInstance>> instances;
    // Row {1, 2} holds from 0 and {3, 4} from 0.15, so the log shows which row a hit read: [1,2]
    // at 0.1 and [3,4] at 0.2.
    const HoldTable table{2, {0, 0.15}, {1, 2, 3, 4}};

private:
    std::unique_ptr<Module> module_;
    void* handle_ = nullptr;
    FakeResetFn reset_ = nullptr;
    FakeLogFn log_ = nullptr;
};

// Returns a changed copy of the plain script. The parameter is a plain function pointer, so the
// lambdas passed to it cannot capture anything.
FakeScript with(void (*change)(FakeScript&)) {
    FakeScript script = kPlain;
    change(script);
    return script;
}

// A script with the exact log and the outcome it must lead to.
struct OrderCase {
    const char* name;
    FakeScript script;
    std::string log;
    Kind kind;
    std::string message;
    int flag;  // where it failed; -1 for success
};

// Names the case in test output.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// FakeModel already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class OrderTest : public FakeModel, public testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTest, SendsTheHostsCallsAndStopsAtTheFirstFailure) {
    const OrderCase& c = GetParam();
    // Has to come first: it fills the report that the other checks read.
    EXPECT_EQ(simulate(c.script), c.log);
    EXPECT_EQ(report.outcome.kind, c.kind);
    EXPECT_EQ(report.outcome.message, c.message);
    // The place of failure is checked for calls that failed, not for refusals, where the engine
    // itself turned down what the block declared.
    if (c.flag >= 0 && c.kind != Kind::refused) {
        ASSERT_TRUE(report.where);
        EXPECT_EQ(report.where->flag, c.flag);
    }
    // No script here sets failTerminate, so there is no second message to keep. A failure of the
    // terminate call alone is the outcome itself.
    EXPECT_TRUE(report.laterMessages.empty());
}

// Flag 117 is the dividing line: a failure or refusal at the sizes call or at 101 sends nothing
// more, while from 117 on the terminate call 107 follows, even when 117 itself failed. The failing
// call is in the log too, so with failAt = 2 two output calls appear and the third, at 0.2, is
// missing.
INSTANTIATE_TEST_SUITE_P(
    Steps, OrderTest,
    testing::Values(
        OrderCase{"Success", kPlain, "0:sizes 0:101 0:117 " + kHits + " 0:107", Kind::ok, "", -1},
        OrderCase{"SizesErrorStatusSendsNothingMore", with([](FakeScript& s) { s.failFlag = 0; }),
                  "0:sizes", Kind::errorStatus, "fake failure", 0},
        OrderCase{"SizesRaisedSendsNothingMore", with([](FakeScript& s) {
                      s.failFlag = 0;
                      s.raise = 1;
                  }),
                  "0:sizes", Kind::raised, "fake raised", 0},
        OrderCase{"ParameterCountRefused", with([](FakeScript& s) { s.declaredParams = 5; }),
                  "0:sizes", Kind::refused,
                  "The block fake_module expects 5 dialog parameters, but 6 were given", 0},
        OrderCase{"ShapeRefused", with([](FakeScript& s) { s.width = 0; }), "0:sizes",
                  Kind::refused,
                  "The block fake_module declared an input port width of 0; this host feeds 1 "
                  "to 1048576 channels",
                  0},
        OrderCase{"SampleTimesFailureSendsNoTerminate",
                  with([](FakeScript& s) { s.failFlag = 101; }), "0:sizes 0:101", Kind::errorStatus,
                  "fake failure", 101},
        OrderCase{"ZeroSampleTimeRefusedBeforeStart", with([](FakeScript& s) { s.sampleTime = 0; }),
                  "0:sizes 0:101", Kind::refused,
                  "The sample time must be a positive finite number, not 0", 101},
        OrderCase{"OffsetRefusedBeforeStart", with([](FakeScript& s) { s.offsetTime = 0.05; }),
                  "0:sizes 0:101", Kind::refused,
                  "The block fake_module declared a sample time offset of 0.05; this host runs "
                  "offset 0 only",
                  101},
        OrderCase{"StartFailureIsTerminated", with([](FakeScript& s) { s.failFlag = 117; }),
                  "0:sizes 0:101 0:117 0:107", Kind::errorStatus, "fake failure", 117},
        OrderCase{"OutputFailureIsTerminated", with([](FakeScript& s) {
                      s.failFlag = 104;
                      s.failAt = 2;
                  }),
                  "0:sizes 0:101 0:117 0:104@0[1,2] 0:104@0.10000000000000001[1,2] 0:107",
                  Kind::errorStatus, "fake failure", 104},
        OrderCase{"OutputRaisedIsTerminated", with([](FakeScript& s) {
                      s.failFlag = 104;
                      s.raise = 1;
                  }),
                  "0:sizes 0:101 0:117 0:104@0[1,2] 0:107", Kind::raised, "fake raised", 104},
        OrderCase{"TerminateFailureIsReported", with([](FakeScript& s) { s.failFlag = 107; }),
                  "0:sizes 0:101 0:117 " + kHits + " 0:107", Kind::errorStatus, "fake failure",
                  107}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FakeModel, FailureAtAHitTellsItsTime) {
    simulate(with([](FakeScript& s) {
        s.failFlag = 104;
        s.failAt = 2;
    }));
    ASSERT_TRUE(report.where);
    EXPECT_EQ(report.where->time, std::optional<double>(0.1));
    // Only the hit at 0 counts; the one that failed at 0.1 does not.
    EXPECT_EQ(report.hits, 1u);
}

TEST_F(FakeModel, TerminateMessageAfterAFailureIsKeptApart) {
    simulate(with([](FakeScript& s) {
        s.failFlag = 104;
        s.failTerminate = 1;
    }));
    // The first failure stays the outcome although flag 107 fails after it; the later message goes
    // to laterMessages and does not replace it.
    EXPECT_EQ(report.outcome.message, "fake failure");
    EXPECT_EQ(report.where->flag, 104);
    EXPECT_EQ(report.laterMessages, std::vector<std::string>{"terminate failure"});
}

TEST_F(FakeModel, TuningChecksTheNewValueBeforeThatHitsOutputCall) {
    const mxArray* window = pool.row({0, 5});
    const mxArray* other = pool.scalar(7);
    // Due at 0.1 (a hit), 0.15 (before the hit at 0.2) and 0.3 (never reached).
    settings.tunings = {{0.15, 3, other, 0}, {0.1, 1, window, 0}, {0.3, 2, other, 0}};
    // The tunings are listed out of order and applied by time. Each sends 112 just before the
    // output call of the first hit at or after its time: the one due at 0.1 before that hit, the
    // one due at 0.15 before 0.2.
    EXPECT_EQ(simulate(kPlain),
              "0:sizes 0:101 0:117 0:104@0[1,2] 0:112 0:104@0.10000000000000001[1,2] 0:112 "
              "0:104@0.20000000000000001[3,4] 0:107");
    EXPECT_TRUE(report.outcome.ok());
    // Pointers are compared: the record must hold the very array given. Parameter 2 keeps its old
    // array, because 0.3 lies after the stop 0.2.
    EXPECT_EQ(instances[0]->record().params()[1], window);
    EXPECT_EQ(instances[0]->record().params()[3], other);
    EXPECT_NE(instances[0]->record().params()[2], other);
}

TEST_F(FakeModel, FailedParameterCheckStopsTheRun) {
    settings.tunings = {{0.1, 1, pool.scalar(1), 0}};
    // The rejected check comes before the output call of the hit at 0.1, so that call is not sent,
    // but the started block is still terminated.
    EXPECT_EQ(simulate(with([](FakeScript& s) { s.failFlag = 112; })),
              "0:sizes 0:101 0:117 0:104@0[1,2] 0:112 0:107");
    EXPECT_EQ(report.outcome.kind, Kind::errorStatus);
    EXPECT_EQ(report.where->flag, 112);
    EXPECT_EQ(report.where->time, std::optional<double>(0.1));
}

TEST_F(FakeModel, TuningOfAMissingParameterIsRefusedBeforeAnyCall) {
    // Index 6 is one past the last of the six parameters. The sizes call in the log belongs to
    // initialize; run refuses before it sends anything, even 101.
    settings.tunings = {{0.1, 6, pool.scalar(1), 0}};
    EXPECT_EQ(simulate(kPlain), "0:sizes");
    EXPECT_EQ(report.outcome.message,
              "Parameter 6 cannot be tuned: the block fake_module has 6 dialog parameters, 0 to 5");
}

TEST_F(FakeModel, GivenHitTimesAreSentInTheirOrder) {
    // Given times replace the grid: 0.5 is sent although it lies past the stop 0.2, and the times
    // are not sorted. NaN reads the table's first row.
    settings.hitTimes = std::vector<double>{0.5, std::nan(""), 0.2};
    EXPECT_EQ(simulate(kPlain),
              "0:sizes 0:101 0:117 0:104@0.5[3,4] 0:104@nan[1,2] 0:104@0.20000000000000001[3,4] "
              "0:107");
}

TEST_F(FakeModel, TwoBlocksInterleaveInTimeOrder) {
    // Block 0 samples every 0.1, block 1 every 0.2; at equal times block 0
    // goes first.
    settings.stop = 0.4;
    // The calls go step by step over the blocks: all sizes calls, then all 101, then all 117. The
    // hits at 0.2 and 0.4 coincide exactly, since 2 x 0.1 equals 1 x 0.2 and 4 x 0.1 equals 2 x
    // 0.2 as doubles.
    EXPECT_EQ(simulate(kPlain, 2),
              "0:sizes 1:sizes 0:101 1:101 0:117 1:117 "
              "0:104@0[1,2] 1:104@0[1,2] 0:104@0.10000000000000001[1,2] "
              "0:104@0.20000000000000001[3,4] 1:104@0.20000000000000001[3,4] "
              "0:104@0.30000000000000004[3,4] 0:104@0.40000000000000002[3,4] "
              "1:104@0.40000000000000002[3,4] 0:107 1:107");
    EXPECT_EQ(report.sampleTimes, (std::vector<double>{0.1, 0.2}));
    // Five hits of block 0 and three of block 1.
    EXPECT_EQ(report.hits, 8u);
}

TEST_F(FakeModel, EveryStartedBlockIsTerminatedWhenTheSecondFailsToStart) {
    // failAt counts the calls of a flag over both blocks, so the second 117 is the one for block
    // 1. That block gets its 107 too, although its start failed.
    EXPECT_EQ(simulate(with([](FakeScript& s) {
                           s.failFlag = 117;
                           s.failAt = 2;
                       }),
                       2),
              "0:sizes 1:sizes 0:101 1:101 0:117 1:117 0:107 1:107");
    EXPECT_EQ(report.where->block, 1u);
}

TEST_F(FakeModel, SecondBlocksFailedSizesCallEndsTheModel) {
    // No block has been started yet, so block 0 gets no terminate call either, although its own
    // sizes call succeeded.
    EXPECT_EQ(simulate(with([](FakeScript& s) {
                           s.failFlag = 0;
                           s.failAt = 2;
                       }),
                       2),
              "0:sizes 1:sizes");
    EXPECT_EQ(report.where->block, 1u);
}

// A stop request set during a hit: that hit's output call finishes, no
// other follows, and the terminate call is still sent.
TEST_F(FakeModel, StopRequestEndsTheRunAfterTheCallUnderWay) {
    // The settings hold only a pointer to this flag, and the callbacks refer to the local vectors,
    // so all of them must outlive the run.
    std::atomic<bool> stop{false};
    settings.stopRequest = &stop;
    std::vector<double> hitsSeen;
    // Called after a hit's output call. Setting the flag at the second hit, 0.1, lets that hit
    // count and keeps the one at 0.2 from being sent.
    settings.hitMade = [&](std::size_t, double t) {
        hitsSeen.push_back(t);
        if (hitsSeen.size() == 2) stop.store(true);
    };
    std::vector<bool> terminating;
    // Called with true and later with false, once each, even though the run was stopped early.
    settings.terminating = [&](bool started) { terminating.push_back(started); };
    EXPECT_EQ(simulate(kPlain),
              "0:sizes 0:101 0:117 0:104@0[1,2] 0:104@0.10000000000000001[1,2] 0:107");
    // A stop on request is no failure: the outcome is ok, and `stopped` alone tells it from a run
    // that reached its end.
    EXPECT_TRUE(report.outcome.ok());
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.hits, 2u);
    EXPECT_EQ(report.lastHit, std::optional<double>(0.1));
    EXPECT_EQ(hitsSeen, (std::vector<double>{0.0, 0.1}));
    EXPECT_EQ(terminating, (std::vector<bool>{true, false}));
}

TEST_F(FakeModel, StopRequestedBeforeTheFirstHitStillTerminates) {
    // The flag can be const because the engine takes a pointer to const and only reads it.
    const std::atomic<bool> stop{true};
    settings.stopRequest = &stop;
    settings.hitTimes = std::vector<double>{0.5, 0.2};
    // The flag is looked at before the first hit but not before the start: 101 and 117 are still
    // sent, and so 107 is due as well.
    EXPECT_EQ(simulate(kPlain), "0:sizes 0:101 0:117 0:107");
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.hits, 0u);
}

}  // namespace
