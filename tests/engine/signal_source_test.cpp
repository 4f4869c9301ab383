// SPDX-License-Identifier: MIT
// Input sources: the zero-order-hold table and the built-in signal.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/engine/signal_source.h"

namespace {

using vornalek::engine::BuiltinSignal;
using vornalek::engine::HoldTable;

// A time and the row expected to hold then, counted from 0. The refusal messages further down
// count rows from 1.
struct HoldCase {
    double t;
    std::size_t row;
};

TEST(HoldTable, RowInForceIsTheLastNotAfterT) {
    // Rows at 0, 1, 1 and 2.5: the second row at 1 wins at t = 1.
    const HoldTable table(1, {0, 1, 1, 2.5}, {10, 11, 12, 13});
    // Times before the first row, and NaN, fall back to row 0, and times after the last row keep
    // the last one, so there is a row for each of these times.
    const HoldCase cases[] = {{-1, 0},  {0, 0},   {0.999, 0},        {1, 2},        {2.4, 2},
                              {2.5, 3}, {1e9, 3}, {std::nan(""), 0}, {-HUGE_VAL, 0}};
    for (const HoldCase& c : cases) EXPECT_EQ(table.rowAt(c.t), c.row) << "t = " << c.t;
}

TEST(HoldTable, RowTypedAtAHitsTimeHoldsAtThatHit) {
    // 3 x 0.3 is 0.8999999999999999 and 6 x 0.3 is 1.7999999999999998: the
    // rows typed 0.9 and 1.8 hold there, as they hold at the times typed.
    const HoldTable table(1, {0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8}, {0, 1, 2, 3, 4, 5, 6});
    // Row k is typed at the decimal value of k x 0.3, so hit k must find row k even where the
    // product falls just below the typed time.
    for (int k = 0; k <= 6; ++k) {
        EXPECT_EQ(table.rowAt(k * 0.3), static_cast<std::size_t>(k)) << "hit " << k;
    }
    // Beyond the tolerance the row before still holds.
    const HoldCase cases[] = {{0.9 - 1e-12, 2}, {0.9 * (1 - 8 * DBL_EPSILON), 2}, {0.9, 3}};
    // The tolerance is narrow: a time 8 epsilons below 0.9, relatively, already belongs to row 2.
    for (const HoldCase& c : cases) EXPECT_EQ(table.rowAt(c.t), c.row) << "t = " << c.t;
}

TEST(HoldTable, SampleGivesTheRowsValues) {
    // Values are laid out row after row: {1, 2} holds from 0 and {3, 4} from 0.15.
    const HoldTable table(2, {0, 0.15}, {1, 2, 3, 4});
    double out[2];
    table.sample(0.1, out, 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    table.sample(0.2, out, 2);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 4);
    EXPECT_EQ(table.channels(), std::optional<std::size_t>(2));
}

// Arguments the constructor must reject, with the full text of its exception.
struct BadTable {
    std::size_t channels;
    std::vector<double> times, values;
    const char* message;
};

TEST(HoldTable, RefusesTablesItCannotHold) {
    // Two rows of two channels need 4 values, so 3 are refused. Only a decrease in time is
    // refused; equal times are allowed, as the table with two rows at 1 shows.
    const BadTable cases[] = {
        {1, {}, {}, "the input table has no row"},
        {0, {0}, {}, "the input table has no channel"},
        {2, {0, 1}, {1, 2, 3}, "the input table's values do not fill its rows"},
        {1, {0, 2, 1}, {1, 2, 3}, "row 3 of the input has an earlier time than the row before it"},
        {1, {0, std::nan("")}, {1, 2}, "row 2 of the input has a NaN time"},
    };
    for (const BadTable& c : cases) {
        // ADD_FAILURE is reached only when the constructor did not throw. It is not fatal, so the
        // remaining cases still run.
        try {
            HoldTable table(c.channels, c.times, c.values);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(BuiltinSignal, ChannelsHaveTheirOwnFrequencyAndPhase) {
    const double pi = 3.14159265358979323846;
    EXPECT_EQ(BuiltinSignal::value(0, 0), 0);
    // Channel 0 is 100 sin(2 pi 0.1 t): at t = 2.5 the angle is pi / 2. Each further channel
    // tested starts pi / 4 later in phase, and channel 2 runs at 0.3 Hz.
    EXPECT_DOUBLE_EQ(BuiltinSignal::value(0, 2.5), 100);  // a quarter period of 0.1 Hz
    EXPECT_DOUBLE_EQ(BuiltinSignal::value(1, 0), 100 * std::sin(pi / 4));
    EXPECT_DOUBLE_EQ(BuiltinSignal::value(2, 1), 100 * std::sin(2 * pi * 0.3 + pi / 2));
    double out[3];
    BuiltinSignal().sample(1, out, 3);
    // Exact equality: sample must give the very doubles that value computes for each channel.
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(out[c], BuiltinSignal::value(c, 1));
}

}  // namespace
