// SPDX-License-Identifier: MIT
// The text of a whole recording: every row of the capture buffer through a
// format plan, gathered in a write buffer and written to the data file in
// large blocks.
#ifndef VORNALEK_RECORDING_TEXT_H
#define VORNALEK_RECORDING_TEXT_H

#include <cstdio>

#include "block/format_plan.h"
#include "block/write_buffer.h"

// Appends rows `first` to `last` - 1 of the capture buffer to `out` through
// the plan, by the plan's row loop. False at the first write error (or when
// snprintf fails on a value).
bool gatherRows(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                int32_t last);

// Writes every row of the capture buffer `buffer` to `file` through the
// plan, one line per row, then flushes. False at the first write error (or
// when snprintf fails on a value); what was written before it stays in the
// file. The write buffer is released in every case. A large recording is
// formatted by worker threads as well (text_pipeline.h), with the same text;
// `dropRows`, for a buffer released afterwards, lets it give the rows
// written back to the system as it goes, their values lost.
bool writeRecording(FILE* file, const void* buffer, const FormatPlan* plan, bool dropRows);

#endif
