// SPDX-License-Identifier: MIT
// The block's row arithmetic as the host works it out, and the ranges of
// rows that a run's hits reached.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "host/engine/window_rows.h"

namespace {

using vornalek::engine::RowCoverage;
using vornalek::engine::Window;
using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;

Window window(double start, double end, double ts) {
    return Window{start, end, ts, Window::rowCount(start, end, ts).value_or(0)};
}

TEST(WindowRows, RowCountAndRowsAsTheBlockComputesThem) {
    EXPECT_EQ(window(0, 1, 0.25).rows, 5);
    EXPECT_EQ(window(0, 1, 0.4).rows, 4);  // a quotient of 2.5 rounds up
    EXPECT_EQ(window(0, 2.3, 0.1).rows, 24);
    const Window w = window(0, 2.3, 0.1);
    EXPECT_EQ(w.rowOf(22 * 0.1), std::optional<std::int64_t>(22));
    // 23 x 0.1 lies after T_end: no row, though the formula gives row 23.
    EXPECT_EQ(w.rowOf(23 * 0.1), std::nullopt);
    EXPECT_EQ(w.formulaRow(23 * 0.1), std::optional<std::int64_t>(23));
    EXPECT_EQ(w.rowOf(std::nan("")), std::nullopt);
    EXPECT_EQ(w.rowOf(-1e-300), std::nullopt);
    EXPECT_EQ(Window::rowCount(0, 1e300, 1e-300), std::nullopt);  // no buffer has that many rows
}

TEST(WindowRows, GapsAreTheRowsNoHitReached) {
    RowCoverage coverage(window(0, 1, 0.1));  // rows 0 to 10
    for (double t : {0.5, 0.3, 0.4, 0.0, 0.9, 2.0, std::nan("")}) coverage.add(t);
    EXPECT_EQ(coverage.gaps(), (Ranges{{1, 2}, {6, 8}, {10, 10}}));
    RowCoverage none(window(0, 1, 0.5));
    EXPECT_EQ(none.gaps(), (Ranges{{0, 2}}));
}

}  // namespace
