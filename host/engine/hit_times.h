// SPDX-License-Identifier: MIT
// The sample hits of a simulation: either the grid t_k = k * Ts for the k
// whose time lies in [start, stop], or a list of times given by the caller.
#ifndef VORNALEK_ENGINE_HIT_TIMES_H
#define VORNALEK_ENGINE_HIT_TIMES_H

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vornalek::engine {

// Default bound on the number of hits of one simulation.
inline constexpr std::uint64_t kDefaultMaxHits = 100'000'000;

class HitTimes {
public:
    // Grid hits for the k with k * ts in [start, stop] (both ends with the
    // tolerance of time_tolerance.h). Returns a message instead when the
    // window or period is unusable, when a hit index would leave the range
    // in which k * ts is exact (|k| <= 2^53), or when there would be more
    // than maxHits hits.
    static std::variant<HitTimes, std::string> grid(double start, double stop, double ts,
                                                    std::uint64_t maxHits = kDefaultMaxHits);
    // The given times, in the given order (any doubles, NaN included).
    // Returns a message instead when there are more than maxHits.
    static std::variant<HitTimes, std::string> list(std::vector<double> times,
                                                    std::uint64_t maxHits = kDefaultMaxHits);

    std::uint64_t size() const { return count_; }
    // Time of hit i (0 <= i < size()); a grid time is one multiplication.
    double at(std::uint64_t i) const;
    // Index k of the first grid hit (grids only; 0 for lists).
    std::int64_t firstIndex() const { return first_; }
    bool isGrid() const { return !list_.has_value(); }

private:
    HitTimes() = default;
    std::int64_t first_ = 0;
    std::uint64_t count_ = 0;
    double ts_ = 0.0;
    std::optional<std::vector<double>> list_;
};

// A message when [start, stop] is not a usable simulation span (a bound
// that is not finite, or a start after the stop); nothing when it is.
std::optional<std::string> checkSpan(double start, double stop);

// Formats a time for messages: the shortest text that reads back exactly,
// whole times below 1e16 in full (shortestTimeText of
// host/common/double_text.h).
std::string formatTime(double t);

}  // namespace vornalek::engine

#endif
