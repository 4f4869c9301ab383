// SPDX-License-Identifier: MIT
// The stop time of a run that is given none: the end of the block's time
// window, else 10. The bench, its pictures and Octave's vornalek_sim all
// take it from here.
#ifndef VORNALEK_ENGINE_STOP_TIME_H
#define VORNALEK_ENGINE_STOP_TIME_H

#include "host/include/mx_api.h"

namespace vornalek::engine {

// The stop time of a run when its TIME_WINDOW gives none.
constexpr double kDefaultStopTime = 10.0;

struct DefaultStop {
    double time = kDefaultStopTime;
    bool windowEnd = false;  // T_end of TIME_WINDOW; else kDefaultStopTime
};

// The stop time of a run given none, for the TIME_WINDOW parameter
// `timeWindow` (null when there is none): T_end when it is two finite real
// doubles, else kDefaultStopTime.
DefaultStop defaultStop(const mxArray* timeWindow);

}  // namespace vornalek::engine

#endif
