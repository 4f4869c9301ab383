// SPDX-License-Identifier: MIT
// The zero-order-hold table and the built-in signal.
#include "host/engine/signal_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "host/engine/time_tolerance.h"

namespace vornalek::engine {

HoldTable::HoldTable(std::size_t channels, std::vector<double> times, std::vector<double> values)
    : channels_(channels), times_(std::move(times)), values_(std::move(values)) {
    if (channels_ == 0) throw std::invalid_argument("the input table has no channel");
    if (times_.empty()) throw std::invalid_argument("the input table has no row");
    if (values_.size() / channels_ != times_.size() || values_.size() % channels_ != 0) {
        throw std::invalid_argument("the input table's values do not fill its rows");
    }
    for (std::size_t i = 0; i < times_.size(); ++i) {
        if (std::isnan(times_[i])) {
            throw std::invalid_argument("row " + std::to_string(i + 1) +
                                        " of the input has a NaN time");
        }
        if (i > 0 && times_[i] < times_[i - 1]) {
            throw std::invalid_argument("row " + std::to_string(i + 1) +
                                        " of the input has an earlier time than the row before it");
        }
    }
}

std::size_t HoldTable::rowAt(double t) const {
    if (std::isnan(t)) return 0;
    // First row whose time is after t, with the tolerance of the sample
    // hits: a row typed at a hit's time (0.9) holds at that hit even when
    // the hit's time is a unit in the last place below it (3 x 0.3). The
    // row before it is in force.
    auto after = std::upper_bound(times_.begin(), times_.end(), t);
    if (std::isfinite(t)) {
        while (after != times_.end() && atOrBefore(*after, t)) ++after;
    }
    return after == times_.begin() ? 0 : static_cast<std::size_t>(after - times_.begin()) - 1;
}

void HoldTable::sample(double t, double* out, std::size_t count) const {
    const std::size_t row = rowAt(t);
    const std::size_t n = std::min(count, channels_);
    std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(row * channels_), n, out);
    std::fill(out + n, out + count, 0.0);
}

double BuiltinSignal::value(std::size_t channel, double t) {
    constexpr double pi = 3.14159265358979323846;
    const double c = static_cast<double>(channel);
    return kAmplitude * std::sin(2.0 * pi * 0.1 * (c + 1.0) * t + c * pi / 4.0);
}

void BuiltinSignal::sample(double t, double* out, std::size_t count) const {
    for (std::size_t c = 0; c < count; ++c) out[c] = value(c, t);
}

}  // namespace vornalek::engine
