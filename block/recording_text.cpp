// Gathering the rows of a recording in the write buffer: a loop for plain
// decimal integers, a fast loop for plans whose literal text is short, one
// for floating values that snprintf formats, and a general one for any
// other.
#include "block/recording_text.h"

#include <cstdio>
#include <cstring>

#include "block/capture_buffer.h"
#include "block/io_seam.h"
#include "block/value_writer.h"
#include "block/write_buffer.h"

namespace {

// Room of the buffer that stands in for the write buffer when the heap
// refuses it: more than one value needs.
const size_t FALLBACK_BUFFER_BYTES = 2 * static_cast<size_t>(VALUE_TEXT_MAX);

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

// Values per plainDecimalRows call, and the room a call needs.
const size_t DECIMAL_GROUP = 64;
const size_t DECIMAL_GROUP_ROOM = DECIMAL_GROUP * (PLAIN_DECIMAL_ROOM + 1);
static_assert(DECIMAL_GROUP_ROOM <= FALLBACK_BUFFER_BYTES, "the fallback holds one group");

// The loop for plain decimal plans: the values in groups that run on across
// the ends of rows, one room check and one choice of the element type per
// group.
bool gatherDecimal(WriteBuffer* out, const void* buffer, const FormatPlan* plan) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const size_t channels = static_cast<size_t>(geometry.channels);
    const unsigned char* element = captureData(buffer);
    // The buffer holds rows x channels elements, so the count fits.
    size_t left = static_cast<size_t>(geometry.rows) * channels;
    size_t column = 0;
    while (left > 0) {
        const size_t count = left < DECIMAL_GROUP ? left : DECIMAL_GROUP;
        if (out->capacity - out->used < DECIMAL_GROUP_ROOM && !writeBufferDrain(out)) return false;
        char* const end =
            plainDecimalRows(plan, element, count, channels, &column, out->data + out->used);
        out->used = static_cast<size_t>(end - out->data);
        element += count * width;
        left -= count;
    }
    return true;
}

// Values per snprintf call on the C library's path, and the room a call
// needs.
const size_t GROUP = 8;
const size_t GROUP_ROOM = GROUP * VALUE_ROOM;

// Room for one value's conversion in a format for snprintf: the directive and
// the short literals, each % doubled.
const size_t UNIT_MAX = FORMAT_DIRECTIVE_MAX + 4 * FORMAT_SHORT_LITERAL;

// Writes text as printf format text, every % doubled; returns the length.
size_t escapeLiteral(const char* text, size_t length, char* out) {
    size_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        out[n++] = text[i];
        if (text[i] == '%') out[n++] = '%';
    }
    return n;
}

// The loop for floating values that snprintf formats (a A, #, or a C
// library with another decimal point or rounding mode): one snprintf call
// for up to GROUP values, with a format made of the plan's conversion and
// literals once per value and a newline where a row ends. printf works
// through a format from left to right, so the text is that of one call per
// value; the arguments a shorter group's format does not use are ignored.
// Needs short literals and a buffer of GROUP_ROOM bytes at least.
bool gatherGrouped(WriteBuffer* out, const void* buffer, const FormatPlan* plan) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const unsigned char* element = captureData(buffer);
    char unit[UNIT_MAX];
    size_t unitLength = escapeLiteral(plan->prefix, plan->prefixLength, unit);
    const size_t directiveLength = std::strlen(plan->directive);
    std::memcpy(unit + unitLength, plan->directive, directiveLength);
    unitLength += directiveLength;
    unitLength += escapeLiteral(plan->suffix, plan->suffixLength, unit + unitLength);

    const size_t channels = static_cast<size_t>(geometry.channels);
    const size_t total = static_cast<size_t>(geometry.rows) * channels;
    size_t column = 0;
    char format[GROUP * (UNIT_MAX + 1) + 1];
    for (size_t k = 0; k < total;) {
        const size_t count = total - k < GROUP ? total - k : GROUP;
        double v[GROUP] = {};
        char* f = format;
        for (size_t i = 0; i < count; ++i, element += width) {
            std::memcpy(f, unit, unitLength);
            f += unitLength;
            v[i] = floatingElement(geometry.typeId, element);
            if (++column == channels) {
                *f++ = '\n';
                column = 0;
            }
        }
        *f = '\0';
        k += count;
        if (out->capacity - out->used < GROUP_ROOM && !writeBufferDrain(out)) return false;
        const size_t room = out->capacity - out->used;
        const int n = std::snprintf(out->data + out->used, room, format, v[0], v[1], v[2], v[3],
                                    v[4], v[5], v[6], v[7]);
        if (n < 0 || static_cast<size_t>(n) >= room) return false;
        out->used += static_cast<size_t>(n);
    }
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
    const bool isShort =
        plan->prefixLength <= FORMAT_SHORT_LITERAL && plan->suffixLength <= FORMAT_SHORT_LITERAL;
    const bool grouped = isShort && plan->argument == FORMAT_ARG_DOUBLE && !plan->ownText &&
                         out.capacity >= GROUP_ROOM;
    bool gathered = false;
    if (plainDecimalPlan(plan)) {
        gathered = gatherDecimal(&out, buffer, plan);
    } else if (grouped) {
        gathered = gatherGrouped(&out, buffer, plan);
    } else {
        gathered = isShort ? gatherShort(&out, buffer, plan) : gatherLong(&out, buffer, plan);
    }
    // What was gathered before a failure is still written.
    const bool drained = writeBufferDrain(&out);
    writeBufferRelease(&out);
    return gathered && drained && seamFflush(file) == 0;
}
