// SPDX-License-Identifier: MIT
// The host's copy of the block's row arithmetic (window_rows) against the
// capture buffer's own: one table of windows and hit times run through
// both, so that the two cannot drift apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "block/capture_buffer.h"
#include "host/engine/window_rows.h"

namespace {

using vornalek::engine::Window;

struct RowCase {
    double start, end, ts;
    std::vector<double> times;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const std::vector<RowCase> kCases = {
    {0, 1, 0.25, {0, 0.125, 0.124, 0.5, 1, 1.1, -0.1}},
    {0, 1, 0.4, {0.2, 0.6, 0.8, 1}},       // a quotient of 2.5 rounds up
    {0, 2.3, 0.1, {2.2, 23 * 0.1, 2.35}},  // 23 x 0.1 lies after T_end
    {1e9, 1e9 + 1, 1e-3, {1e9, 1e9 + 0.5, 1e9 + 1}},
    {0, 0.5, 1, {0, 0.49, 0.5}},  // one row
    {1, 0, 1, {0.5}},             // an end before the start: no rows
    {0, 1, kNaN, {0}},
    {0, 1, kInf, {0}},
    {0, 1e300, 1e-300, {1}},  // more rows than a buffer can hold
    // Quotients on either side of the 32-bit range.
    {0, 2147483645.0, 1, {0, 2147483645.0}},
    {0, 2147483646.0, 1, {2147483646.0}},
    {0, 2147483646.6, 1, {2147483646.6}},
    {0, 2147483647.0, 1, {2147483647.0}},
    {0, 1, 0.5, {kNaN, -1e-300, 1e300, -kInf}},
};

std::optional<std::int64_t> blockRowCount(double start, double end, double ts) {
    std::int32_t rows = 0;
    if (!captureRowCount(start, end, ts, &rows)) return std::nullopt;
    return rows;
}

// The row the block stores a hit at t in: inside the window and the buffer.
std::optional<std::int64_t> blockRow(const RowCase& c, std::int32_t rows, double t) {
    if (!(c.start <= t && t <= c.end)) return std::nullopt;
    std::int32_t row = 0;
    if (!captureRowIndex(t, c.start, c.ts, &row) || row >= rows) return std::nullopt;
    return row;
}

TEST(RowArithmeticMirror, TheHostCountsRowsAndPlacesHitsAsTheBlockDoes) {
    for (const RowCase& c : kCases) {
        const std::optional<std::int64_t> rows = Window::rowCount(c.start, c.end, c.ts);
        ASSERT_EQ(rows, blockRowCount(c.start, c.end, c.ts))
            << "[" << c.start << " " << c.end << "] Ts " << c.ts;
        if (!rows) continue;
        const Window w{c.start, c.end, c.ts, *rows};
        for (double t : c.times) {
            EXPECT_EQ(w.rowOf(t), blockRow(c, static_cast<std::int32_t>(*rows), t))
                << "[" << c.start << " " << c.end << "] Ts " << c.ts << " t " << t;
        }
    }
}

}  // namespace
