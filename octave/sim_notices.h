// SPDX-License-Identifier: MIT
// What vornalek_sim tells besides the run's message, in the test bench's
// words: the checks between the sizes call and the first engine call, and
// the rows of the data file that no sample hit reached. Each notice is an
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

namespace vornalek::octavehost {

struct Notice {
    const char* id;  // vornalek:format, vornalek:memory, vornalek:rows, vornalek:tune
    std::string text;
};

// The dialog parameters that a tuning changes, by index.
bool tuned(const engine::RunSettings& settings, std::size_t index);

// Tunings that no hit can reach, as they come after the stop time.
std::vector<Notice> lateTunings(const engine::RunSettings& settings);

// Before the first engine call: why the data file cannot be written (the
// run is then refused with that text), or nothing; `notices` gets the
// formats that cannot keep two values apart and a large buffer's size.
std::optional<std::string> checkBeforeRun(const engine::BlockInstance& block,
                                          const engine::RunSettings& settings,
                                          const engine::SignalSource& source,
                                          std::vector<Notice>& notices);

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
