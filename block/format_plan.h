// SPDX-License-Identifier: MIT
// The plan of NUMBER_FORMAT, made once per data file by one call that
// parses the format: the literal text before and after the conversion, the
// conversion itself, the routine that makes each value's text and the row
// loop that writes the recording. The text routines and the row loops
// switch on what the plan chose; nothing else decides it.
#ifndef VORNALEK_FORMAT_PLAN_H
#define VORNALEK_FORMAT_PLAN_H

#include <cstddef>
#include <cstdint>

#include "block/conversions.h"
#include "block/number_format.h"
#include "block/text_room.h"

// Literal text of the format, as it stands there and as it is written.
struct FormatLiteral {
    const char* text;             // in the format, every %% still doubled
    size_t textLength;            // its bytes in the format
    size_t length;                // bytes written: every %% made %
    char fixed[TEXT_FIXED_MOVE];  // what is written, zeros after it, when that short
};

// The row loop that writes a recording.
enum {
    LOOP_DECIMAL = 0,  // runs of plain decimal values: d i u with no flag or
                       // precision, a width of at most PLAIN_DECIMAL_WIDTH_MAX,
                       // short literals
    LOOP_LIBRARY,      // several floating values per snprintf call, short literals
    LOOP_SHORT,        // one value at a time, literals in fixed moves
    LOOP_LONG,         // literal text of any length, appended piece by piece
    LOOP_FLOATING      // plain floating values: e E g G of the block's own
                       // text with no width, short literals, one value at a
                       // time as LOOP_SHORT
};

struct FormatPlan {
    FormatLiteral prefix;  // literal text before the conversion
    FormatLiteral suffix;  // literal text after it
    int32_t argument;      // argument kind; FORMAT_ARG_NONE: the prefix alone
    int32_t typeId;        // output type id of the data
    NumberConversion conversion;
    int32_t text;                          // TEXT_ routine of a value's text (conversions.h)
    int32_t loop;                          // LOOP_ row loop
    bool callerOnly;                       // the text is snprintf's, whose locale and state belong
                                           // to the calling thread: no worker thread makes it
    char directive[FORMAT_DIRECTIVE_MAX];  // the conversion for snprintf
};

// Makes the plan of `format` for data of output type id `typeId`; false,
// with *plan undefined, when the format is unusable for that type
// (number_format.h). The plan points into `format`, which must outlive it.
//
// The text of a value is the block's own (the table of conversions names
// the routine) unless a flag that routine does not handle is given (# with
// e E f F g G), or the conversion is the C library's (a A), or it is a
// floating conversion while the C library's decimal point is not '.' or its
// rounding mode is not to nearest (checked here, once): those go to
// snprintf. d i u o x X with no flag or precision take the plain integer
// routine. The row loop follows from the text routine and from whether both
// literals fit TEXT_FIXED_MOVE; it does not depend on the write buffer.
bool planNumberFormat(const char* format, int32_t typeId, FormatPlan* plan);

// Writes the literal as it is written, literal->length bytes.
void writeLiteral(const FormatLiteral* literal, char* out);

#endif
