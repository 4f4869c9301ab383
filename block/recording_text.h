// SPDX-License-Identifier: MIT
// The row loops: rows of the capture buffer through a format plan, gathered
// in a write buffer, and the room a row of each loop may take there.
#ifndef VORNALEK_RECORDING_TEXT_H
#define VORNALEK_RECORDING_TEXT_H

#include <cstdint>

#include "block/format_plan.h"
#include "block/write_buffer.h"

// Appends rows `first` to `last` - 1 of the capture buffer to `out` through
// the plan, by the plan's row loop. False at the first write error (or when
// snprintf fails on a value).
bool gatherRows(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                int32_t last);

// The most bytes that the plan's row loop reserves or appends for one row
// of `channels` values, and for k rows k times that: rows that a write
// buffer's free room holds at this measure are made without a drain.
uint64_t rowTextRoom(const FormatPlan* plan, int32_t channels);

#endif
