// SPDX-License-Identifier: MIT
// The text of a whole recording: every row of the capture buffer through a
// format plan, gathered in a write buffer and written to the data file in
// large blocks.
#ifndef VORNALEK_RECORDING_TEXT_H
#define VORNALEK_RECORDING_TEXT_H

#include <cstdio>

#include "block/format_plan.h"

// Writes every row of the capture buffer `buffer` to `file` through the
// plan, one line per row, then flushes. False at the first write error (or
// when snprintf fails on a value); what was written before it stays in the
// file. The write buffer is released in every case.
bool writeRecording(FILE* file, const void* buffer, const FormatPlan* plan);

#endif
