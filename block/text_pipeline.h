// SPDX-License-Identifier: MIT
// The text of a large recording made by worker threads as well as the
// calling thread, written in row order by the calling thread, with the
// bytes that the calling thread alone would write.
//
// The rows are cut into tasks of about TASK_TEXT_BYTES of text each, the
// text per row measured on the first rows. The calling thread and up to
// K - 1 workers take the tasks in order, each task into one of 2K reused
// blocks of PIPELINE_BLOCK_BYTES, never more than 2K tasks ahead of the
// file. The calling thread writes the blocks in order, each after the rest
// of a page of the text before it (writeBufferPass), and formats tasks
// itself while it waits. The memory beyond the one-thread writer's is the
// blocks: 2 x (PIPELINE_BLOCK_ROOM + PIPELINE_BLOCK_BYTES) per thread.
//
// K is VORNALEK_THREADS when it holds a count from 1 to THREADS_MAX, else
// the processors this process may use capped at THREADS_DEFAULT_MAX, and
// never more than the tasks; a setting that is neither unset, empty nor
// such a count is said once on standard error. A recording of less than
// PIPELINE_MIN_TEXT_BYTES of text, a row whose text may not fit a quarter
// block, a value text made by snprintf (the C library's locale and state
// belong to the calling thread) or a failed allocation of the write buffer
// keep to the calling thread.
//
// Workers call no host function and no fault seam: the blocks are
// allocated and the threads started by the calling thread, which does every
// write. They take the calling thread's floating-point environment. A block
// that cannot be allocated or a thread that cannot start leaves fewer
// workers, none at worst: the calling thread then formats every task. A
// write error stops the workers; every worker is joined before the call
// returns, on every path.
#ifndef VORNALEK_TEXT_PIPELINE_H
#define VORNALEK_TEXT_PIPELINE_H

#include <cstdint>

#include "block/format_plan.h"
#include "block/write_buffer.h"

// Bytes of one block of a worker's text: 1 MiB, after a room of a page
// for the rest of a page of the text before it.
#define PIPELINE_BLOCK_BYTES 1048576
#define PIPELINE_BLOCK_ROOM WRITE_PAGE_BYTES
// Text below which a recording is made by the calling thread alone: 4 MiB.
#define PIPELINE_MIN_TEXT_BYTES 4194304
// Text of the first rows that measures the text per row: 64 KiB.
#define PIPELINE_PROBE_BYTES 65536
// Threads at most, whatever VORNALEK_THREADS says, and by default.
#define THREADS_MAX 64
#define THREADS_DEFAULT_MAX 16

// Appends every row of the capture buffer to `out` through the plan, as
// gatherRows does for all rows, with the same text. False at the first
// write error (or when snprintf fails on a value). With `dropRows`, for a
// buffer that is released afterwards, the pipeline gives the rows whose
// text is written back to the system as it goes (memory_port.h): their
// values then read as zeros.
bool gatherRecording(WriteBuffer* out, const void* buffer, const FormatPlan* plan, bool dropRows);

// The threads K for a recording (VORNALEK_THREADS or the processors), read
// on the calling thread.
int32_t pipelineThreads();

#endif
