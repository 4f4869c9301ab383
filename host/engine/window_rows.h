// SPDX-License-Identifier: MIT
// The rows of a block's recording as the host works them out from the
// dialog parameters, with the block's own arithmetic: the window, the row
// count R = trunc((T_end - T_start) / Ts + 1.5), the row a sample hit goes
// to, and which rows the hits of a run reached.
#ifndef VORNALEK_ENGINE_WINDOW_ROWS_H
#define VORNALEK_ENGINE_WINDOW_ROWS_H

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "host/include/mx_api.h"

namespace vornalek::engine {

struct Window {
    double start = 0.0;  // T_start
    double end = 0.0;    // T_end
    double ts = 0.0;     // Ts
    std::int64_t rows = 0;

    // R for this window, as the block computes it; nothing when the
    // quotient is not a usable row count (the block refuses such windows).
    static std::optional<std::int64_t> rowCount(double start, double end, double ts);
    // The row of a hit at time t, or nothing when t lies outside
    // [T_start, T_end] (NaN included), as the block decides it.
    std::optional<std::int64_t> rowOf(double t) const;
    // The row the block's formula gives t, inside the window or not;
    // nothing when it is not a row of the buffer.
    std::optional<std::int64_t> formulaRow(double t) const;
    // The time row r stands for, T_start + r * Ts.
    double rowTime(std::int64_t r) const;
};

// The window of dialog parameters P1 (TIME_WINDOW) and P2 (SAMPLE_TIME):
// nothing unless they are real doubles that give a usable row count.
std::optional<Window> windowOf(const mxArray* timeWindow, const mxArray* sampleTime);

// T_end when TIME_WINDOW is two finite real doubles; nothing otherwise
// (a run given no stop time stops there: see stop_time.h).
std::optional<double> windowStop(const mxArray* timeWindow);

// The first element of a real double array, if it has one.
std::optional<double> firstDouble(const mxArray* a);

// The rows reached so far, as sorted ranges of consecutive rows.
class RowCoverage {
public:
    explicit RowCoverage(const Window& window) : window_(window) {}
    // Notes a sample hit at time t.
    void add(double t);
    // The ranges [first, last] of rows that no hit reached, in order.
    std::vector<std::pair<std::int64_t, std::int64_t>> gaps();
    const Window& window() const { return window_; }

private:
    Window window_;
    std::vector<std::pair<std::int64_t, std::int64_t>> reached_;
    bool sorted_ = true;
};

}  // namespace vornalek::engine

#endif
