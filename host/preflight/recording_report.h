// SPDX-License-Identifier: MIT
// What the bench tells about the block's recording, worked out on the
// host's side from the dialog parameters: the buffer's size, and the rows
// of the data file that no sample hit reached, with the reason when the
// run's span or the time arithmetic explains it.
#ifndef VORNALEK_PREFLIGHT_RECORDING_REPORT_H
#define VORNALEK_PREFLIGHT_RECORDING_REPORT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/engine/simulation.h"
#include "host/engine/window_rows.h"
#include "host/include/mx_api.h"

namespace vornalek::preflight {

// Buffers above this size are announced before the run.
inline constexpr std::uint64_t kLargeBuffer = 64ull << 20;

// The buffer's size, R x N x w bytes.
std::uint64_t bufferBytes(const engine::Window& window, std::uint64_t channels,
                          std::int32_t typeId);

// The most bytes a buffer can hold.
inline constexpr std::uint64_t kBufferLimit = 2147483647;

// "268435456 rows x 1 channel x 8 bytes = 2147483648 bytes"
std::string bufferText(const engine::Window& window, std::uint64_t channels, std::int32_t typeId);
// Before the run: "the recording takes ... (2048.0 MiB) of memory".
std::string bufferAnnouncement(const engine::Window& window, std::uint64_t channels,
                               std::int32_t typeId);
// After a failed allocation: "the window needs ...", with the limit when
// the size is above it.
std::string bufferNeeded(const engine::Window& window, std::uint64_t channels, std::int32_t typeId);

// The summary line of a run: "5 sample hits from t = 0 to t = 2 (sample
// time 0.5)"; hits given out of order are told by their least and greatest
// times, "between t = 0.5 and t = 1, in the order given".
std::string hitSummary(const engine::RunReport& report);

// After a start that could not allocate the buffer (the block's message
// `message`): the size the window of `params` needed; nothing for another
// message.
std::optional<std::string> startFailureDetail(const std::string& message,
                                              const std::vector<const mxArray*>& params,
                                              std::uint64_t channels, std::int32_t typeId);

// The window whose rows a run's hits are counted against: nothing when the
// parameters give none or a tuning changes NUM_CHANNELS, TIME_WINDOW or
// SAMPLE_TIME (`tunedIndices`, the parameters tuned).
std::optional<engine::Window> coveredWindow(const std::vector<const mxArray*>& params,
                                            const std::vector<std::size_t>& tunedIndices);

// How the hits were made, for the reasons of rows not reached.
struct HitSpan {
    bool grid = true;  // k * Ts in [start, stop]; false for a given list
    double start = 0.0;
    double stop = 0.0;
    // How the host's user gives the start and the stop, before the time,
    // and what stands between the two when both are named.
    std::string startOption = "--start ";
    std::string stopOption = "--stop ";
    std::string optionJoiner = " ";
};

// One line per range of rows no hit reached (at most a few, then one line
// for the rest); empty when every row was reached.
std::vector<std::string> unreachedRows(engine::RowCoverage& coverage, const HitSpan& span,
                                       const engine::RunReport& report);

}  // namespace vornalek::preflight

#endif
