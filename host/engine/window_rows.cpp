// SPDX-License-Identifier: MIT
// The block's row arithmetic on the host side, and the ranges of rows
// reached.
#include "host/engine/window_rows.h"

#include <algorithm>
#include <cmath>

namespace vornalek::engine {

namespace {

// The block takes a row count or row index whose quotient truncates to a
// signed 32-bit integer (a buffer holds at most 2^31 - 1 bytes); below this
// bound the conversion to an integer stays defined.
constexpr double kRowBound = 2147483648.0;

// The fraction is dropped, so 2.9 gives 2. Both tests are negated so that NaN, which fails every
// comparison, is refused before the cast.
std::optional<std::int64_t> truncatedRow(double q) {
    if (!(q >= 0.0) || !(q < kRowBound)) return std::nullopt;
    return static_cast<std::int64_t>(q);
}

}  // namespace

// For 0 to 10 with a step of 0.5, 20 + 1.5 truncates to 21 rows, both ends included. An end one
// step before the start gives 0.5, hence 0 rows, and is refused.
std::optional<std::int64_t> Window::rowCount(double start, double end, double ts) {
    const double q = (end - start) / ts + 1.5;
    std::optional<std::int64_t> rows = truncatedRow(q);
    if (!rows || *rows < 1) return std::nullopt;
    return rows;
}

// Adding 0.5 before truncating picks the nearest row: with start 0 and a step of 0.5, 0.74 goes to
// row 1 and 0.75 to row 2.
std::optional<std::int64_t> Window::formulaRow(double t) const {
    std::optional<std::int64_t> row = truncatedRow((t - start) / ts + 0.5);
    if (!row || *row >= rows) return std::nullopt;
    return row;
}

std::optional<std::int64_t> Window::rowOf(double t) const {
    if (!(start <= t && t <= end)) return std::nullopt;
    return formulaRow(t);
}

double Window::rowTime(std::int64_t r) const { return start + static_cast<double>(r) * ts; }

std::optional<double> firstDouble(const mxArray* a) {
    if (!a || !mxIsDouble(a) || mxIsComplex(a) || mxIsSparse(a) || mxGetNumberOfElements(a) < 1) {
        return std::nullopt;
    }
    return mxGetPr(a)[0];
}

std::optional<Window> windowOf(const mxArray* timeWindow, const mxArray* sampleTime) {
    const std::optional<double> ts = firstDouble(sampleTime);
    // firstDouble must come first, since it rules out a null pointer before the elements are
    // counted. Elements past the second are ignored here, whereas windowStop wants exactly two.
    if (!firstDouble(timeWindow) || mxGetNumberOfElements(timeWindow) < 2 || !ts)
        return std::nullopt;
    Window w;
    w.start = mxGetPr(timeWindow)[0];
    w.end = mxGetPr(timeWindow)[1];
    w.ts = *ts;
    if (!std::isfinite(w.start) || !std::isfinite(w.end) || !(w.ts > 0.0) || !std::isfinite(w.ts)) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> rows = Window::rowCount(w.start, w.end, w.ts);
    if (!rows) return std::nullopt;
    w.rows = *rows;
    return w;
}

void RowCoverage::add(double t) {
    const std::optional<std::int64_t> row = window_.rowOf(t);
    if (!row) return;
    if (!reached_.empty()) {
        auto& last = reached_.back();
        // A row inside the last range or just after it needs no new entry, so steady hits on rows
        // 0, 1, 2 stay one range (0, 2).
        if (*row >= last.first && *row <= last.second + 1) {
            last.second = std::max(last.second, *row);
            return;
        }
        // A step back in time breaks the order of the ranges; gaps() restores it before walking
        // them.
        if (*row < last.first) sorted_ = false;
    }
    reached_.emplace_back(*row, *row);
}

std::vector<std::pair<std::int64_t, std::int64_t>> RowCoverage::gaps() {
    if (!sorted_) {
        std::sort(reached_.begin(), reached_.end());
        std::vector<std::pair<std::int64_t, std::int64_t>> merged;
        for (const auto& range : reached_) {
            // Touching ranges merge as well: (0, 2) and (3, 5) become (0, 5). The maximum keeps a
            // range that encloses the next one from shrinking.
            if (!merged.empty() && range.first <= merged.back().second + 1) {
                merged.back().second = std::max(merged.back().second, range.second);
            } else {
                merged.push_back(range);
            }
        }
        reached_ = std::move(merged);
        sorted_ = true;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> gaps;
    // next is the lowest row not yet accounted for. With 10 rows and (2, 4), (7, 7) reached, the
    // gaps are (0, 1), (5, 6) and (8, 9).
    std::int64_t next = 0;
    for (const auto& range : reached_) {
        if (range.first > next) gaps.emplace_back(next, range.first - 1);
        next = range.second + 1;
    }
    if (next < window_.rows) gaps.emplace_back(next, window_.rows - 1);
    return gaps;
}

std::optional<double> windowStop(const mxArray* timeWindow) {
    if (!firstDouble(timeWindow) || mxGetNumberOfElements(timeWindow) != 2) return std::nullopt;
    const double start = mxGetPr(timeWindow)[0];
    const double end = mxGetPr(timeWindow)[1];
    if (!std::isfinite(start) || !std::isfinite(end)) return std::nullopt;
    return end;
}

}  // namespace vornalek::engine
