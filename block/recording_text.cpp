// SPDX-License-Identifier: MIT
// Gathering the rows of a recording in the write buffer, by the row loop
// that the format plan chose: runs of plain decimal integers, several
// floating values per snprintf call, one value at a time with short
// literals (plain floating values with their conversion read once), or
// literal text of any length. Every loop asks the write buffer
// for room and then commits what it wrote.
#include "block/recording_text.h"

#include <cstdio>
#include <cstring>

#include "block/capture_buffer.h"
#include "block/plain_floating.h"
#include "block/row_walk.h"
#include "block/text_room.h"
#include "block/value_text.h"
#include "block/write_buffer.h"

namespace {

// The line end, padded to TEXT_FIXED_MOVE bytes.
const char NEWLINE[TEXT_FIXED_MOVE] = {'\n'};

// What each row loop reserves, beside the loop that reserves it; rowTextRoom
// adds them up for a row.
// LOOP_SHORT and LOOP_FLOATING: a value, and a line end moved in one fixed
// move.
const size_t SHORT_VALUE_RESERVE = VALUE_ROOM;
const size_t SHORT_NEWLINE_RESERVE = TEXT_FIXED_MOVE;
// Values of one reserve in those loops, at most: 8 x VALUE_ROOM, 37 KiB, so
// that a reserve drains the 1 MiB buffer only once it is 96% full.
const size_t SHORT_GROUP = 8;
// LOOP_DECIMAL: a run of up to DECIMAL_GROUP values.
const size_t DECIMAL_RUN_RESERVE = DECIMAL_GROUP_ROOM;
// LOOP_LIBRARY: VALUE_ROOM per value of a group of up to LIBRARY_GROUP.
const size_t LIBRARY_VALUE_RESERVE = VALUE_ROOM;
// LOOP_LONG: a value's text; the literals and the line end are appended as
// they are (a drain may come between their pieces).
const size_t LONG_VALUE_RESERVE = VALUE_TEXT_MAX;

// Ends a row of the short-literal loops.
bool putNewline(WriteBuffer* out) {
    char* p = writeBufferReserve(out, SHORT_NEWLINE_RESERVE);
    if (p == nullptr) return false;
    std::memcpy(p, NEWLINE, TEXT_FIXED_MOVE);
    writeBufferCommit(out, p + 1);
    return true;
}

// LOOP_SHORT and LOOP_FLOATING: prefix and suffix of at most
// TEXT_FIXED_MOVE bytes, moved from the plan's padded copies. Each value
// takes SHORT_VALUE_RESERVE at most, so one reserve serves up to
// SHORT_GROUP values of a row (fewer when the buffer holds fewer at that
// size), and the place of the next text stays in a register between them.
// text(element, p) writes the text of the element at p (room
// VALUE_TEXT_MAX) and returns its length, or -1 when it fails; what came
// before the failing value is kept.
template <typename Text>
[[gnu::always_inline]] inline bool gatherEach(WriteBuffer* out, const void* buffer,
                                              const FormatPlan* plan, int32_t first, int32_t last,
                                              Text text) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const unsigned char* element = captureRow(buffer, first);
    const size_t prefixLength = plan->prefix.length;
    const size_t suffixLength = plan->suffix.length;
    // At least one: the smallest buffer holds a value (text_room.h).
    const size_t fits = writeBufferCapacity(out) / SHORT_VALUE_RESERVE;
    const size_t run = fits < SHORT_GROUP ? fits : SHORT_GROUP;
    RowWalk walk = {static_cast<size_t>(geometry.channels), 0};
    // The buffer holds rows x channels elements, so the count fits.
    for (size_t left = static_cast<size_t>(last - first) * walk.channels; left > 0;) {
        const size_t part = rowPart(&walk, left);
        left -= part;
        for (size_t done = 0; done < part;) {
            const size_t count = part - done < run ? part - done : run;
            char* p = writeBufferReserve(out, count * SHORT_VALUE_RESERVE);
            if (p == nullptr) return false;
            for (size_t k = 0; k < count; ++k, element += width) {
                std::memcpy(p, plan->prefix.fixed, TEXT_FIXED_MOVE);
                p += prefixLength;
                const int n = text(element, p);
                if (n < 0) {
                    writeBufferCommit(out, p);
                    return false;
                }
                p += n;
                std::memcpy(p, plan->suffix.fixed, TEXT_FIXED_MOVE);
                p += suffixLength;
            }
            writeBufferCommit(out, p);
            done += count;
        }
        if (rowPassed(&walk, part) && !putNewline(out)) return false;
    }
    return true;
}

// LOOP_SHORT: each value through valueText, or the prefix alone.
bool gatherShort(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                 int32_t last) {
    if (plan->argument == FORMAT_ARG_NONE) {
        return gatherEach(out, buffer, plan, first, last,
                          [](const unsigned char*, char*) { return 0; });
    }
    return gatherEach(
        out, buffer, plan, first, last,
        [plan](const unsigned char* element, char* p) { return valueText(plan, element, p); });
}

// LOOP_FLOATING: elements of type T as plainFloatingText makes them, the
// plan's shape read once.
template <typename T>
bool gatherFloatingOf(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                      int32_t last) {
    const FloatingShape shape = floatingShape(plan);
    return gatherEach(out, buffer, plan, first, last,
                      [plan, shape](const unsigned char* element, char* p) {
                          return plainFloatingText<T>(plan, shape, element, p);
                      });
}

bool gatherFloating(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                    int32_t last) {
    if (plan->typeId == OUTPUT_SINGLE)
        return gatherFloatingOf<float>(out, buffer, plan, first, last);
    return gatherFloatingOf<double>(out, buffer, plan, first, last);
}

// LOOP_DECIMAL: the values of rows first to last - 1 in runs of
// DECIMAL_GROUP that run on across the ends of rows, one reserve and one
// choice of the element type per run.
bool gatherDecimal(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                   int32_t last) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const size_t channels = static_cast<size_t>(geometry.channels);
    const unsigned char* element = captureRow(buffer, first);
    // The buffer holds rows x channels elements, so the count fits.
    size_t left = static_cast<size_t>(last - first) * channels;
    size_t column = 0;
    while (left > 0) {
        const size_t count = left < DECIMAL_GROUP ? left : DECIMAL_GROUP;
        char* p = writeBufferReserve(out, DECIMAL_RUN_RESERVE);
        if (p == nullptr) return false;
        writeBufferCommit(out, plainDecimalRows(plan, element, count, channels, &column, p));
        element += count * width;
        left -= count;
    }
    return true;
}

// Writes text as printf format text, every % doubled; returns the length.
size_t escapeLiteral(const FormatLiteral* literal, char* out) {
    const size_t length = literal->length;
    size_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        out[n++] = literal->fixed[i];
        if (literal->fixed[i] == '%') out[n++] = '%';
    }
    return n;
}

// LOOP_LIBRARY, for floating values that snprintf formats (a A, #, or a C
// library with another decimal point or rounding mode): one snprintf call
// for up to LIBRARY_GROUP values, with a format made of the plan's
// conversion and literals once per value and a newline where a row ends.
// printf works through a format from left to right, so the text is that of
// one call per value; the arguments a shorter group's format does not use
// are ignored. A group takes VALUE_ROOM per value: the small buffer that
// stands in when the write buffer could not be allocated holds fewer
// values per call than the write buffer, with the same text.
bool gatherLibrary(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                   int32_t last) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const unsigned char* element = captureRow(buffer, first);
    char unit[LIBRARY_UNIT_MAX];
    size_t unitLength = escapeLiteral(&plan->prefix, unit);
    const size_t directiveLength = std::strlen(plan->directive);
    std::memcpy(unit + unitLength, plan->directive, directiveLength);
    unitLength += directiveLength;
    unitLength += escapeLiteral(&plan->suffix, unit + unitLength);

    const size_t fits = writeBufferCapacity(out) / LIBRARY_VALUE_RESERVE;
    const size_t group = fits < LIBRARY_GROUP ? fits : LIBRARY_GROUP;
    RowWalk walk = {static_cast<size_t>(geometry.channels), 0};
    const size_t total = static_cast<size_t>(last - first) * walk.channels;
    char format[LIBRARY_GROUP * (LIBRARY_UNIT_MAX + 1) + 1];
    for (size_t k = 0; k < total;) {
        const size_t count = total - k < group ? total - k : group;
        double v[LIBRARY_GROUP] = {};
        char* f = format;
        for (size_t i = 0; i < count; ++i, element += width) {
            std::memcpy(f, unit, unitLength);
            f += unitLength;
            v[i] = floatingElement(geometry.typeId, element);
            if (rowPassed(&walk, 1)) *f++ = '\n';
        }
        *f = '\0';
        k += count;
        const size_t room = count * LIBRARY_VALUE_RESERVE;
        char* p = writeBufferReserve(out, room);
        if (p == nullptr) return false;
        static_assert(LIBRARY_GROUP == 8, "one argument per value of a group");
        const int n =
            std::snprintf(p, room, format, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        if (n < 0 || static_cast<size_t>(n) >= room) return false;
        writeBufferCommit(out, p + n);
    }
    return true;
}

// Appends a literal of any length, every %% written as %.
bool putLiteral(WriteBuffer* out, const FormatLiteral* literal) {
    const char* text = literal->text;
    const char* const end = text + literal->textLength;
    while (text < end) {
        const void* percent = std::memchr(text, '%', static_cast<size_t>(end - text));
        const char* stop = percent != nullptr ? static_cast<const char*>(percent) + 1 : end;
        if (!writeBufferPut(out, text, static_cast<size_t>(stop - text))) return false;
        // The % written stands for the pair %%: its second half is skipped.
        text = stop < end ? stop + 1 : end;
    }
    return true;
}

// LOOP_LONG: literal text of any length, appended piece by piece.
bool gatherLong(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                int32_t last) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    const unsigned char* element = captureRow(buffer, first);
    const bool converts = plan->argument != FORMAT_ARG_NONE;
    RowWalk walk = {static_cast<size_t>(geometry.channels), 0};
    for (size_t left = static_cast<size_t>(last - first) * walk.channels; left > 0;) {
        const size_t part = rowPart(&walk, left);
        left -= part;
        for (size_t k = 0; k < part; ++k, element += width) {
            if (!putLiteral(out, &plan->prefix)) return false;
            if (converts) {
                char* p = writeBufferReserve(out, LONG_VALUE_RESERVE);
                if (p == nullptr) return false;
                const int n = valueText(plan, element, p);
                if (n < 0) return false;
                writeBufferCommit(out, p + n);
            }
            if (!putLiteral(out, &plan->suffix)) return false;
        }
        if (rowPassed(&walk, part) && !writeBufferPut(out, NEWLINE, 1)) return false;
    }
    return true;
}

}  // namespace

bool gatherRows(WriteBuffer* out, const void* buffer, const FormatPlan* plan, int32_t first,
                int32_t last) {
    switch (plan->loop) {
    case LOOP_DECIMAL: return gatherDecimal(out, buffer, plan, first, last);
    case LOOP_LIBRARY: return gatherLibrary(out, buffer, plan, first, last);
    case LOOP_SHORT: return gatherShort(out, buffer, plan, first, last);
    case LOOP_FLOATING: return gatherFloating(out, buffer, plan, first, last);
    default: return gatherLong(out, buffer, plan, first, last);
    }
}

uint64_t rowTextRoom(const FormatPlan* plan, int32_t channels) {
    const uint64_t n = static_cast<uint64_t>(channels);
    switch (plan->loop) {
    case LOOP_DECIMAL: return (n + DECIMAL_GROUP - 1) / DECIMAL_GROUP * DECIMAL_RUN_RESERVE;
    case LOOP_LIBRARY:
        return (n + LIBRARY_GROUP - 1) / LIBRARY_GROUP * LIBRARY_GROUP * LIBRARY_VALUE_RESERVE;
    case LOOP_SHORT:
    case LOOP_FLOATING: return n * SHORT_VALUE_RESERVE + SHORT_NEWLINE_RESERVE;
    default: return n * (plan->prefix.length + plan->suffix.length + LONG_VALUE_RESERVE) + 1;
    }
}
