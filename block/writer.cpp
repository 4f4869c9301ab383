// SPDX-License-Identifier: MIT
// Data file writer: mdlTerminate prints the capture buffer to the data file,
// one line per row, each value through NUMBER_FORMAT's plan (see
// recording_file.h), then releases the buffer.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "block/capture_buffer.h"
#include "block/dialog_text.h"
#include "block/file_status.h"
#include "block/format_plan.h"
#include "block/io_seam.h"
#include "block/number_format.h"
#include "block/recorder.h"
#include "block/recording_file.h"

namespace {

const char* const MSG_TERMINATE_TYPE = "Error in mdlTerminate : input port type unrecognized";
const char* const MSG_TERMINATE_ALLOC = "Error in mdlTerminate : could not allocate memory";

// Writes the open data file from the buffer; `format` is NUMBER_FORMAT or
// null when it could not be read. Returns the message to store, or null: a
// write error's message wins over the fallback to the default format.
const char* writeDataFile(FILE* file, const void* buffer, const char* format) {
    const int32_t typeId = captureGeometry(buffer).typeId;
    const char* message = nullptr;
    FormatPlan plan;
    if (format == nullptr || !planNumberFormat(format, typeId, &plan)) {
        // The default format of every output type is usable.
        planNumberFormat(defaultNumberFormat(typeId), typeId, &plan);
        message = MSG_FORMAT;
    }
    // The buffer is released once written: its rows may go back as they are.
    if (!writeRecording(file, buffer, &plan, true)) message = MSG_WRITE;
    return message;
}

}  // namespace

void mdlTerminate(SimStruct* S) {
    const int32_t typeId = ssGetInputPortDataType(S, 0);
    void* buffer = ssGetPWork(S)[0];
    // No live buffer: the failed start was reported already, or the buffer
    // was written and released by an earlier call.
    if (buffer == nullptr) return;
    // An unrecognized type: the start failed on it and left slot 0 as the
    // host had it, or the host changed the type since. Slot 0 may then hold
    // anything but a buffer of the block's, so nothing is read, released or
    // created.
    if (elementWidth(typeId) == 0) {
        ssSetErrorStatus(S, MSG_TERMINATE_TYPE);
        return;
    }

    char* name = nullptr;
    char* format = nullptr;
    const int32_t nameRead = readDialogText(S, FILE_NAME, &name);
    const int32_t formatRead = readDialogText(S, NUMBER_FORMAT, &format);

    const char* message = nullptr;
    if (nameRead == DIALOG_TEXT_NO_MEMORY) {
        // Without its name the file cannot be opened; a lack of memory is
        // no mistake of the user's.
        message = MSG_TERMINATE_ALLOC;
    } else {
        // A name that is no text, like an empty one, names no file that can
        // be opened.
        errno = 0;
        FILE* file = name != nullptr && name[0] != '\0' ? seamFopen(name, "w") : nullptr;
        if (file == nullptr) {
            // An open that ran out of memory (for the stream itself) is no
            // fault of the file's.
            message = errno == ENOMEM ? MSG_TERMINATE_ALLOC : MSG_OPEN;
        } else {
            message = writeDataFile(file, buffer, format);
            // The default format stood in for a format that could not be
            // read for lack of memory, not for a format mistake.
            if (message == MSG_FORMAT && formatRead == DIALOG_TEXT_NO_MEMORY) {
                message = MSG_TERMINATE_ALLOC;
            }
            // Removed while written: everything would go with the close.
            if (!fileHasName(file)) message = MSG_WRITE;
            if (seamFclose(file) != 0) message = MSG_WRITE;
        }
    }

    std::free(format);
    std::free(name);
    captureRelease(S);
    if (message != nullptr) ssSetErrorStatus(S, message);
}
