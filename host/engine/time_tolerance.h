// SPDX-License-Identifier: MIT
// Comparing simulation times with the host's tolerance: a time counts as
// reaching a bound when it lies within a few units in the last place of it,
// so that 3 x 0.1 (0.30000000000000004) reaches a stop time of 0.3.
#ifndef VORNALEK_ENGINE_TIME_TOLERANCE_H
#define VORNALEK_ENGINE_TIME_TOLERANCE_H

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vornalek::engine {

// Relative tolerance: four units of the double epsilon of the larger
// magnitude.
inline constexpr double kTimeTolerance = 4.0 * DBL_EPSILON;

inline bool nearlyEqual(double a, double b) {
    return std::fabs(a - b) <= kTimeTolerance * std::max(std::fabs(a), std::fabs(b));
}

// t <= bound, allowing t to exceed it by the tolerance. False for NaN.
inline bool atOrBefore(double t, double bound) { return t <= bound || nearlyEqual(t, bound); }

// t >= bound, allowing t to fall short of it by the tolerance. False for NaN.
inline bool atOrAfter(double t, double bound) { return t >= bound || nearlyEqual(t, bound); }

}  // namespace vornalek::engine

#endif
