// SPDX-License-Identifier: MIT
// Writing a recording to its data file: the write buffer opened, the rows
// gathered (text_pipeline.h), what was gathered drained and the stream
// flushed.
#include "block/recording_file.h"

#include "block/io_seam.h"
#include "block/text_pipeline.h"
#include "block/text_room.h"
#include "block/write_buffer.h"

bool writeRecording(FILE* file, const void* buffer, const FormatPlan* plan, bool dropRows) {
    char fallback[FALLBACK_BUFFER_BYTES];
    WriteBuffer out;
    writeBufferOpen(&out, file, fallback, sizeof fallback);
    const bool gathered = gatherRecording(&out, buffer, plan, dropRows);
    // What was gathered before a failure is still written.
    const bool drained = writeBufferDrain(&out);
    writeBufferRelease(&out);
    return gathered && drained && seamFflush(file) == 0;
}
