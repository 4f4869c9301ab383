// SPDX-License-Identifier: MIT
// The text of a whole recording written to the data file: every row of the
// capture buffer through a format plan, gathered in a write buffer and
// written in large blocks, by worker threads as well for a large recording
// (text_pipeline.h).
#ifndef VORNALEK_RECORDING_FILE_H
#define VORNALEK_RECORDING_FILE_H

#include <cstdio>

#include "block/format_plan.h"

// Writes every row of the capture buffer `buffer` to `file` through the
// plan, one line per row, then flushes. False at the first write error (or
// when snprintf fails on a value); what was written before it stays in the
// file. The write buffer is released in every case. `dropRows`, for a
// buffer released afterwards, lets the worker threads give the rows
// written back to the system as they go, their values lost.
bool writeRecording(FILE* file, const void* buffer, const FormatPlan* plan, bool dropRows);

#endif
