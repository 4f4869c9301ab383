// SPDX-License-Identifier: MIT
// The stop time of a run that is given none.
#include "host/engine/stop_time.h"

#include <optional>

#include "host/engine/window_rows.h"

namespace vornalek::engine {

DefaultStop defaultStop(const mxArray* timeWindow) {
    DefaultStop stop;
    if (timeWindow == nullptr) return stop;
    if (const std::optional<double> end = windowStop(timeWindow)) {
        stop.time = *end;
        stop.windowEnd = true;
    }
    return stop;
}

}  // namespace vornalek::engine
