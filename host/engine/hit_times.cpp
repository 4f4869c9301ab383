// SPDX-License-Identifier: MIT
// Sample-hit generation. Every grid time is computed as k * Ts by one
// multiplication from its index, never by adding Ts up, so no error builds
// up over a long simulation.
#include "host/engine/hit_times.h"

#include <cmath>
#include <utility>

#include "host/common/double_text.h"
#include "host/engine/time_tolerance.h"

namespace vornalek::engine {

namespace {

// Largest |k| for which k is exact as a double and k * ts is one rounding.
constexpr double kMaxIndex = 9007199254740992.0;  // 2^53

double gridTime(std::int64_t k, double ts) { return static_cast<double>(k) * ts; }

std::string tooMany(std::uint64_t maxHits) {
    return "at most " + std::to_string(maxHits) + " sample hits are allowed";
}

}  // namespace

std::string formatTime(double t) { return shortestTimeText(t); }

std::optional<std::string> checkSpan(double start, double stop) {
    if (!std::isfinite(start))
        return "The start time must be a finite number, not " + formatTime(start);
    if (!std::isfinite(stop))
        return "The stop time must be a finite number, not " + formatTime(stop);
    if (start > stop) {
        return "The start time (" + formatTime(start) + ") must not be after the stop time (" +
               formatTime(stop) + ")";
    }
    return std::nullopt;
}

std::variant<HitTimes, std::string> HitTimes::grid(double start, double stop, double ts,
                                                   std::uint64_t maxHits) {
    if (auto message = checkSpan(start, stop)) return *message;
    if (!(ts > 0.0) || !std::isfinite(ts)) {
        return "The sample time must be a positive finite number, not " + formatTime(ts);
    }
    const double qStart = start / ts;
    const double qStop = stop / ts;
    if (std::fabs(qStart) > kMaxIndex || std::fabs(qStop) > kMaxIndex) {
        return "The span from " + formatTime(start) + " to " + formatTime(stop) +
               " is too long for the sample time " + formatTime(ts) + ": " + tooMany(maxHits);
    }
    // Both quotients are within 2^53, so the conversions are exact and in
    // range; the adjustments then correct the rounding of the quotients.
    auto first = static_cast<std::int64_t>(std::ceil(qStart));
    while (atOrAfter(gridTime(first - 1, ts), start)) --first;
    while (!atOrAfter(gridTime(first, ts), start)) ++first;
    auto last = static_cast<std::int64_t>(std::floor(qStop));
    while (atOrBefore(gridTime(last + 1, ts), stop)) ++last;
    while (!atOrBefore(gridTime(last, ts), stop)) --last;

    HitTimes hits;
    hits.first_ = first;
    hits.ts_ = ts;
    hits.count_ = last >= first ? static_cast<std::uint64_t>(last - first) + 1 : 0;
    if (hits.count_ > maxHits) {
        return "The span from " + formatTime(start) + " to " + formatTime(stop) + " holds " +
               std::to_string(hits.count_) + " sample hits of period " + formatTime(ts) + ": " +
               tooMany(maxHits);
    }
    return hits;
}

std::variant<HitTimes, std::string> HitTimes::list(std::vector<double> times,
                                                   std::uint64_t maxHits) {
    if (times.size() > maxHits) {
        return "The list holds " + std::to_string(times.size()) +
               " sample hits: " + tooMany(maxHits);
    }
    HitTimes hits;
    hits.count_ = times.size();
    hits.list_ = std::move(times);
    return hits;
}

double HitTimes::at(std::uint64_t i) const {
    if (list_) return list_->at(static_cast<std::size_t>(i));
    // i < count_ <= 2^54 + 1 and first_ >= -2^53, so the sum stays in range.
    return gridTime(first_ + static_cast<std::int64_t>(i), ts_);
}

}  // namespace vornalek::engine
