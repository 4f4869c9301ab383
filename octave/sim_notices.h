// SPDX-License-Identifier: MIT
// What vornalek_sim tells besides the run's message, in the test bench's
// words: the run as the checks before it (host/preflight) see it, and the
// rows of the data file that no sample hit reached. Each notice is an
// Octave warning with its identifier, raised by the caller once every C++
// object of the run is gone.
#ifndef VORNALEK_OCTAVE_SIM_NOTICES_H
#define VORNALEK_OCTAVE_SIM_NOTICES_H

#include <optional>
#include <string>
#include <vector>

#include "host/engine/block_instance.h"
#include "host/engine/signal_source.h"
#include "host/engine/simulation.h"
#include "host/engine/window_rows.h"
#include "host/preflight/preflight.h"

namespace vornalek::octavehost {

struct Notice {
    const char* id;  // a finding's of host/preflight, vornalek:rows, vornalek:tune
    std::string text;
};

// Tunings that no hit can reach, as they come after the stop time.
std::vector<Notice> lateTunings(const engine::RunSettings& settings);

// The run as the checks before it see it (host/preflight), once the sizes
// call has declared the port: its parameters, its tunings named by their
// rows of opts.Tune, and the module.
preflight::RunToCheck runToCheck(const engine::BlockInstance& block,
                                 const engine::RunSettings& settings, const std::string& module,
                                 const engine::SignalSource& source);

// The window whose rows the run's hits are counted against, unless a
// tuning changes P0, P1 or P2.
std::optional<engine::Window> coveredWindow(const engine::BlockInstance& block,
                                            const engine::RunSettings& settings);

// After the run: the rows no hit reached, and why.
std::vector<Notice> unreachedRowNotices(engine::RowCoverage& coverage,
                                        const engine::RunSettings& settings,
                                        const engine::RunReport& report);

// After a start that could not allocate the buffer: the size it needed.
std::optional<Notice> startFailureNotice(const engine::BlockInstance& block,
                                         const engine::RunReport& report);

}  // namespace vornalek::octavehost

#endif
