// Gathering the rows of a recording in the write buffer: a fast loop for
// plans whose literal text is short, a general one for any other.
#include "block/recording_text.h"

#include <cstring>

#include "block/capture_buffer.h"
#include "block/value_writer.h"
#include "block/write_buffer.h"

namespace {

// Room of the buffer that stands in for the write buffer when the heap
// refuses it: more than one value needs.
const size_t FALLBACK_BUFFER_BYTES = 2 * VALUE_TEXT_MAX;

// Room one value needs in the fast loop: a short prefix, the value's text,
// a short suffix and the line end, the literals each moved in
// FORMAT_SHORT_LITERAL bytes.
const size_t VALUE_ROOM = VALUE_TEXT_MAX + 3 * FORMAT_SHORT_LITERAL;
static_assert(VALUE_ROOM <= FALLBACK_BUFFER_BYTES, "the fallback holds one value");

// The line end, padded to FORMAT_SHORT_LITERAL bytes.
const char NEWLINE[FORMAT_SHORT_LITERAL] = {'\n'};

// The fast loop: prefix and suffix of at most FORMAT_SHORT_LITERAL bytes,
// moved from the plan's padded copies; one room check per value.
bool gatherShort(WriteBuffer* out, const void* buffer, const FormatPlan* plan) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const unsigned char* element = captureData(buffer);
    const bool converts = plan->argument != FORMAT_ARG_NONE;
    char* const data = out->data;
    size_t used = out->used;
    for (int32_t r = 0; r < geometry.rows; ++r) {
        for (int32_t c = 0; c < geometry.channels; ++c, element += width) {
            if (out->capacity - used < VALUE_ROOM) {
                out->used = used;
                if (!writeBufferDrain(out)) return false;
                used = 0;
            }
            char* p = data + used;
            std::memcpy(p, plan->shortPrefix, FORMAT_SHORT_LITERAL);
            p += plan->prefixLength;
            if (converts) {
                const int n = valueText(plan, element, p);
                if (n < 0) {
                    out->used = static_cast<size_t>(p - data);
                    return false;
                }
                p += n;
            }
            std::memcpy(p, plan->shortSuffix, FORMAT_SHORT_LITERAL);
            p += plan->suffixLength;
            used = static_cast<size_t>(p - data);
        }
        // The last value left at least FORMAT_SHORT_LITERAL bytes of room.
        if (out->capacity - used < FORMAT_SHORT_LITERAL) {
            out->used = used;
            if (!writeBufferDrain(out)) return false;
            used = 0;
        }
        std::memcpy(data + used, NEWLINE, FORMAT_SHORT_LITERAL);
        ++used;
    }
    out->used = used;
    return true;
}

// The general loop: literal text of any length, appended piece by piece.
bool gatherLong(WriteBuffer* out, const void* buffer, const FormatPlan* plan) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const unsigned char* element = captureData(buffer);
    const bool converts = plan->argument != FORMAT_ARG_NONE;
    for (int32_t r = 0; r < geometry.rows; ++r) {
        for (int32_t c = 0; c < geometry.channels; ++c, element += width) {
            if (!writeBufferPut(out, plan->prefix, plan->prefixLength)) return false;
            if (converts) {
                char* room = writeBufferRoom(out, VALUE_TEXT_MAX);
                if (room == nullptr) return false;
                const int n = valueText(plan, element, room);
                if (n < 0) return false;
                out->used += static_cast<size_t>(n);
            }
            if (!writeBufferPut(out, plan->suffix, plan->suffixLength)) return false;
        }
        if (!writeBufferPut(out, NEWLINE, 1)) return false;
    }
    return true;
}

}  // namespace

bool writeRecording(FILE* file, const void* buffer, const FormatPlan* plan) {
    char fallback[FALLBACK_BUFFER_BYTES];
    WriteBuffer out;
    writeBufferOpen(&out, file, fallback, sizeof fallback);
    const bool isShort = plan->prefixLength <= FORMAT_SHORT_LITERAL &&
                         plan->suffixLength <= FORMAT_SHORT_LITERAL;
    const bool gathered =
        isShort ? gatherShort(&out, buffer, plan) : gatherLong(&out, buffer, plan);
    // What was gathered before a failure is still written.
    const bool drained = writeBufferDrain(&out);
    writeBufferRelease(&out);
    return gathered && drained && std::fflush(file) == 0;
}
