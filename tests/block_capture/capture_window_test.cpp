// SPDX-License-Identifier: MIT
// Which row each sample hit fills: window and sample time in, rows out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/recorder_fixture.h"

namespace {

using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;

struct WindowCase {
    const char* name;
    double tStart, tEnd, ts;
    double stop;                 // the host's hits are k x ts up to this time
    // The offset of 1 keeps hit 0 distinct from a row that was not filled. The length is also the
    // expected row count.
    std::vector<double> column;  // per row: 1 + the hit k stored there, 0 if none
};

// Names the case in test output.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class CaptureWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CaptureWindow, HitKFillsItsRowAndUnreachedRowsStayZero) {
    const WindowCase& c = GetParam();
    RecorderConfig config;
    config.tStart = c.tStart;
    config.tEnd = c.tEnd;
    config.ts = c.ts;
    Recorder block(config);
    block.start();
    ASSERT_EQ(block.error(), "");
    ASSERT_NE(block.slot(), nullptr);
    // The row count is the window length over ts, rounded, plus one: 1 / 0.4 = 2.5 rounds up to 3
    // and gives four rows, while 1 / 0.3 = 3.33 also gives four.
    EXPECT_EQ(block.geometry().rows, static_cast<int32_t>(c.column.size()));

    // Hits before or after the window are sent too. With the window [0.125, 1.125], hit 0 is
    // dropped, and hit 1 at 0.25 lands in row 1, since 0.125 / 0.25 + 0.5 = 1.
    for (int k = 0; k * c.ts <= c.stop; ++k) block.record(k * c.ts, {k + 1.0});
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.column0(), c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CaptureWindow,
    ::testing::Values(WindowCase{"QuarterStepsIncludeTheEnd", 0.0, 1.0, 0.25, 1.0, {1, 2, 3, 4, 5}},
                      WindowCase{"HalfQuotientRoundsUp", 0.0, 1.0, 0.4, 1.2, {1, 2, 3, 0}},
                      WindowCase{"StepNotDividingTheWindow", 0.0, 1.0, 0.3, 1.2, {1, 2, 3, 4}},
                      WindowCase{"WindowOffTheHitGrid", 0.125, 1.125, 0.25, 1.25, {0, 2, 3, 4, 5}},
                      WindowCase{"StopBeforeTheEnd", 0.0, 1.0, 0.25, 0.5, {1, 2, 3, 0, 0}},
                      WindowCase{"WindowAfterTheStop", 5.0, 6.0, 0.25, 1.0, {0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<WindowCase>& p) { return p.param.name; });

TEST(CaptureWindowEdges, StartTimeIsRowZeroAndTimesBeforeItOrNaNStoreNothing) {
    RecorderConfig config;
    config.tStart = 0.5;
    config.tEnd = 1.5;
    Recorder block(config);
    block.start();

    // The largest double below the start. Rounding alone would put it in row 0, because a tiny
    // negative quotient plus 0.5 truncates to 0, so the time itself has to be compared.
    block.record(std::nextafter(0.5, 0.0), {9.0});
    block.record(std::numeric_limits<double>::quiet_NaN(), {8.0});
    EXPECT_EQ(block.column0(), (std::vector<double>{0, 0, 0, 0, 0}));
    block.record(0.5, {7.0});
    EXPECT_EQ(block.column0(), (std::vector<double>{7, 0, 0, 0, 0}));
    // Just past the end, the quotient still truncates to row 4, which exists; only the comparison
    // with the end time keeps this value out.
    block.record(std::nextafter(1.5, 2.0), {6.0});
    EXPECT_EQ(block.column0(), (std::vector<double>{7, 0, 0, 0, 0}));
    // Hits outside the window are skipped silently and are not errors.
    EXPECT_EQ(block.error(), "");
}

}  // namespace
