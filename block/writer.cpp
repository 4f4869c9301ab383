// Data file writer: mdlTerminate prints the capture buffer to the data file,
// one line per row, each value through NUMBER_FORMAT's plan into a write
// buffer that goes to the file in large blocks, then releases the buffer.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "block/capture_buffer.h"
#include "block/dialog_text.h"
#include "block/format_plan.h"
#include "block/number_format.h"
#include "block/recorder.h"
#include "block/value_writer.h"
#include "block/write_buffer.h"

namespace {

const char* const MSG_OPEN = "Could not open the data file";
const char* const MSG_WRITE = "Could not write the data file";
const char* const MSG_TERMINATE_TYPE = "Error in mdlTerminate : input port type unrecognized";
const char* const MSG_FORMAT =
    "The number format does not fit the output type; the default format was used";

// Room of the buffer that stands in for the write buffer when the heap
// refuses it: enough for one value's text.
const size_t FALLBACK_BUFFER_BYTES = 2 * VALUE_TEXT_MAX;

// The line end, padded for putLiteral.
const char NEWLINE[FORMAT_SHORT_LITERAL] = {'\n'};

// Appends a literal of the plan: a short one in one fixed-size move from
// the plan's copy, a long one piece by piece. False after a write error.
bool putLiteral(WriteBuffer* out, const char* text, size_t length, const char* copy) {
    if (length <= FORMAT_SHORT_LITERAL && out->capacity - out->used >= FORMAT_SHORT_LITERAL) {
        std::memcpy(out->data + out->used, copy, FORMAT_SHORT_LITERAL);
        out->used += length;
        return true;
    }
    return writeBufferPut(out, text, length);
}

// Gathers the text of every row of the buffer in `out`, one line per row.
// False at the first write error, or when snprintf fails on a value.
bool writeText(WriteBuffer* out, const void* buffer, const FormatPlan* plan) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const unsigned char* element = captureData(buffer);
    const bool converts = plan->argument != FORMAT_ARG_NONE;
    for (int32_t r = 0; r < geometry.rows; ++r) {
        for (int32_t c = 0; c < geometry.channels; ++c, element += width) {
            if (!putLiteral(out, plan->prefix, plan->prefixLength, plan->shortPrefix)) {
                return false;
            }
            if (converts) {
                char* room = writeBufferRoom(out, VALUE_TEXT_MAX);
                if (room == nullptr) return false;
                const int n = valueText(plan, element, room);
                if (n < 0) return false;
                out->used += static_cast<size_t>(n);
            }
            if (!putLiteral(out, plan->suffix, plan->suffixLength, plan->shortSuffix)) {
                return false;
            }
        }
        if (!putLiteral(out, NEWLINE, 1, NEWLINE)) return false;
    }
    return true;
}

// Writes every row of the buffer through the plan, then flushes. False at
// the first write error; what was written before it stays in the file.
bool writeRows(FILE* file, const void* buffer, const FormatPlan* plan) {
    char fallback[FALLBACK_BUFFER_BYTES];
    WriteBuffer out;
    writeBufferOpen(&out, file, fallback, sizeof fallback);
    const bool gathered = writeText(&out, buffer, plan);
    // What was gathered before a failure is still written.
    const bool drained = writeBufferDrain(&out);
    writeBufferRelease(&out);
    return gathered && drained && std::fflush(file) == 0;
}

// Writes the open data file from the buffer; `format` is NUMBER_FORMAT or
// null when it could not be read. Returns the message to store, or null: a
// write error's message wins over the fallback to the default format.
const char* writeDataFile(FILE* file, const void* buffer, char* format) {
    const int32_t typeId = captureGeometry(buffer).typeId;
    const char* message = nullptr;
    int32_t argument = format != nullptr ? numberFormatArgument(format, typeId) : -1;
    char defaultFormat[16];  // the default format, for the plan to rewrite
    char* used = format;
    if (argument < 0) {
        std::strcpy(defaultFormat, defaultNumberFormat(typeId));
        used = defaultFormat;
        argument = defaultNumberFormatArgument(typeId);
        message = MSG_FORMAT;
    }
    FormatPlan plan;
    makeFormatPlan(used, typeId, argument, &plan);
    if (!writeRows(file, buffer, &plan)) message = MSG_WRITE;
    return message;
}

}  // namespace

void mdlTerminate(SimStruct* S) {
    const int32_t typeId = ssGetInputPortDataType(S, 0);
    void* buffer = ssGetPWork(S)[0];
    // No live buffer: the failed start was reported already, or the buffer
    // was written and released by an earlier call.
    if (buffer == nullptr) return;

    char* name = readDialogText(S, FILE_NAME);
    char* format = readDialogText(S, NUMBER_FORMAT);

    // An unreadable name, like an empty one, names no file that can be opened.
    FILE* file = name != nullptr && name[0] != '\0' ? std::fopen(name, "w") : nullptr;
    const char* message = nullptr;
    if (file == nullptr) {
        message = MSG_OPEN;
    } else if (elementWidth(typeId) == 0) {
        // The file was created or emptied by the open and stays empty.
        message = MSG_TERMINATE_TYPE;
        std::fclose(file);
    } else {
        message = writeDataFile(file, buffer, format);
        if (std::fclose(file) != 0) message = MSG_WRITE;
    }

    std::free(format);
    std::free(name);
    captureRelease(S);
    if (message != nullptr) ssSetErrorStatus(S, message);
}
