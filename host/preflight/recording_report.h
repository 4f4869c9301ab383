// SPDX-License-Identifier: MIT
// What the bench tells about the block's recording, worked out on the
// host's side from the dialog parameters: the buffer's size, and the rows
// of the data file that no sample hit reached, with the reason when the
// run's span or the time arithmetic explains it.
#ifndef VORNALEK_PREFLIGHT_RECORDING_REPORT_H
#define VORNALEK_PREFLIGHT_RECORDING_REPORT_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/engine/simulation.h"
#include "host/engine/window_rows.h"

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
