// SPDX-License-Identifier: MIT
// Sample-hit generation: which k are hits, the tolerance at the ends, one
// multiplication per time, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "host/engine/hit_times.h"

namespace {

using vornalek::engine::HitTimes;

// One span to try: hits are the times k x ts within [start, stop]. `count` is how many there are
// and `first` the smallest k, which is negative when the span starts before 0. The name becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct GridCase {
    const char* name;
    double start, stop, ts;
    std::uint64_t count;
    std::int64_t first;
};

// Names the case in test output.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridTest : public testing::TestWithParam<GridCase> {};

TEST_P(GridTest, CoversTheKWhoseTimeLiesInTheSpan) {
    // grid answers with a variant: the hit times, or a message that says why it refused. The
    // message is streamed only when the assertion fails, which is when the variant holds a string.
    const GridCase& c = GetParam();
    auto made = HitTimes::grid(c.start, c.stop, c.ts);
    ASSERT_TRUE(std::holds_alternative<HitTimes>(made)) << std::get<std::string>(made);
    // A reference into `made`, so `made` must stay alive while `hits` is in use.
    const HitTimes& hits = std::get<HitTimes>(made);
    EXPECT_EQ(hits.size(), c.count);
    EXPECT_EQ(hits.firstIndex(), c.first);
    for (std::uint64_t i = 0; i < hits.size(); ++i) {
        // Equality is exact because both sides are one product k x ts. k is formed as a signed
        // number: for NegativeStart, i = 0 gives -2 x 0.1 and i = 3 gives 1 x 0.1.
        EXPECT_EQ(hits.at(i), static_cast<double>(c.first + static_cast<std::int64_t>(i)) * c.ts);
    }
}

// With no hit in the span the first index is still defined: for [0.05 0.07] and period 0.1 it is k
// = 1, whose time 0.1 lies past the stop, so the count is 0. StartBetweenHits takes k = 1 to 3,
// the times 0.3, 0.6 and 0.9. A stop 1e-12 short of 0.3 is outside the tolerance and loses k = 3.
INSTANTIATE_TEST_SUITE_P(Grids, GridTest,
                         testing::Values(
                             // 3 x 0.1 = 0.30000000000000004 counts as reaching the stop 0.3.
                             GridCase{"StopWithinTolerance", 0, 0.3, 0.1, 4, 0},
                             GridCase{"DefaultSpan", 0, 10, 0.1, 101, 0},
                             GridCase{"StopJustShortOfAHit", 0, 0.3 - 1e-12, 0.1, 3, 0},
                             GridCase{"SingleInstant", 0.3, 0.3, 0.1, 1, 3},
                             // 3 x 0.3 = 0.8999999999999999 counts as reaching the start 0.9.
                             GridCase{"StartWithinTolerance", 0.9, 1.2, 0.3, 2, 3},
                             GridCase{"StartBetweenHits", 0.25, 1, 0.3, 3, 1},
                             GridCase{"NoHitInSpan", 0.05, 0.07, 0.1, 0, 1},
                             GridCase{"NegativeStart", -0.2, 0.1, 0.1, 4, -2},
                             GridCase{"ExactQuarters", 0, 1, 0.25, 5, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HitTimes, EachTimeIsOneMultiplicationNotASum) {
    const HitTimes hits = std::get<HitTimes>(HitTimes::grid(0, 1, 0.1));
    // k runs from 0 to 10 with both ends included. The size is asserted first because at(10) below
    // needs the eleventh hit.
    ASSERT_EQ(hits.size(), 11u);
    double sum = 0;
    for (int i = 0; i < 10; ++i) sum += 0.1;
    EXPECT_NE(sum, 1.0);          // adding up drifts: 0.9999999999999999
    EXPECT_EQ(hits.at(10), 1.0);  // 10 x 0.1 rounds to exactly 1
    // The expected value is the product, 0.30000000000000004, and not the literal 0.3, which is a
    // different double.
    EXPECT_EQ(hits.at(3), 3 * 0.1);
}

TEST(HitTimes, ListKeepsItsOrderAndValues) {
    const double nan = std::nan("");
    // A list is taken as given: it is not sorted, the repeated 0.5 stays, and so do the NaN and
    // the negative time.
    const HitTimes hits = std::get<HitTimes>(HitTimes::list({0.5, nan, -1, 0.5}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits.at(0), 0.5);
    EXPECT_TRUE(std::isnan(hits.at(1)));
    EXPECT_EQ(hits.at(2), -1);
    EXPECT_EQ(hits.at(3), 0.5);
}

// Arguments that grid must refuse. The whole message is compared, so the way numbers are printed
// in it, such as 1e-09, counts too.
struct RefusalCase {
    const char* name;
    double start, stop, ts;
    const char* message;
};

// Names the case in test output.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class GridRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(GridRefusalTest, Refuses) {
    const RefusalCase& c = GetParam();
    auto made = HitTimes::grid(c.start, c.stop, c.ts);
    // Must be fatal: std::get on the wrong alternative would throw instead of reporting a plain
    // failure.
    ASSERT_TRUE(std::holds_alternative<std::string>(made));
    EXPECT_EQ(std::get<std::string>(made), c.message);
}

// TooManyHits spans 10 / 1e-9 = 10000000000 periods, hence one hit more than that. In the last
// case the quotient 1e300 is too large for an index, and the message names no count.
INSTANTIATE_TEST_SUITE_P(
    Refusals, GridRefusalTest,
    testing::Values(
        RefusalCase{"ZeroPeriod", 0, 1, 0,
                    "The sample time must be a positive finite number, not 0"},
        RefusalCase{"NegativePeriod", 0, 1, -0.5,
                    "The sample time must be a positive finite number, not -0.5"},
        RefusalCase{"NaNPeriod", 0, 1, std::nan(""),
                    "The sample time must be a positive finite number, not nan"},
        RefusalCase{"StartAfterStop", 2, 1, 0.1,
                    "The start time (2) must not be after the stop time (1)"},
        RefusalCase{"InfiniteStop", 0, HUGE_VAL, 0.1,
                    "The stop time must be a finite number, not inf"},
        RefusalCase{"TooManyHits", 0, 10, 1e-9,
                    "The span from 0 to 10 holds 10000000001 sample hits of period 1e-09: at most "
                    "100000000 sample hits are allowed"},
        RefusalCase{"IndexBeyondExactRange", 0, 1e300, 1,
                    "The span from 0 to 1e+300 is too long for the sample time 1: at most "
                    "100000000 sample hits are allowed"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HitTimes, ListLongerThanTheBoundIsRefused) {
    // The second argument lowers the bound to 2, so three times are enough to pass it.
    auto made = HitTimes::list({0, 1, 2}, 2);
    ASSERT_TRUE(std::holds_alternative<std::string>(made));
    EXPECT_EQ(std::get<std::string>(made),
              "The list holds 3 sample hits: at most 2 sample hits are allowed");
}

}  // namespace
