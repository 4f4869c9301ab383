// SPDX-License-Identifier: MIT
// The plan of a checked NUMBER_FORMAT, made once per data file: the literal
// text before and after the conversion, the conversion itself, and whether
// the block makes the value's text itself or hands it to snprintf.
#ifndef VORNALEK_FORMAT_PLAN_H
#define VORNALEK_FORMAT_PLAN_H

#include <cstddef>
#include <cstdint>

#include "block/number_format.h"

// Room for the text of one value under any usable conversion: %f of the
// largest double at the largest precision (a sign, 309 digits, a point and
// 4096 digits, 4407 bytes) is the longest; the rest leaves room for the
// fixed-size moves of value_text.cpp after any text.
#define VALUE_TEXT_MAX 4608

// Room for the conversion alone, rewritten for snprintf: '%', five flags,
// width, '.', precision, length modifier and letter.
#define FORMAT_DIRECTIVE_MAX 24

// Literal text up to this length is also held in the plan, padded with
// zeros to this length, so that the writer copies it in one fixed-size move.
#define FORMAT_SHORT_LITERAL 32

struct FormatPlan {
    const char* prefix;  // literal text before the conversion, %% made %
    size_t prefixLength;
    const char* suffix;  // literal text after it, %% made %
    size_t suffixLength;
    int32_t argument;  // argument kind; FORMAT_ARG_NONE: the prefix alone
    int32_t typeId;    // output type id of the data
    NumberConversion conversion;
    char shortPrefix[FORMAT_SHORT_LITERAL];  // prefix, when that short
    char shortSuffix[FORMAT_SHORT_LITERAL];  // suffix, when that short
    bool ownText;                            // the value's text is made by the block
    bool plainInteger;                       // d i u o x X with no flag or precision
    char directive[FORMAT_DIRECTIVE_MAX];    // the conversion for snprintf otherwise
};

// Makes the plan of `format`, usable for output type id `typeId` with
// argument kind `argument` (numberFormatArgument). The literal text is
// rewritten in place (every %% becomes %, the text only shrinks), so the
// plan points into `format`, which must outlive it.
//
// The block makes the text itself for d i u o x X c, and for e E f F g G
// without # when the C library's decimal point is '.' and the rounding mode
// is to nearest (checked here, once); other floating conversions (# and
// a A) and every floating value under another locale or rounding mode go to
// snprintf.
void makeFormatPlan(char* format, int32_t typeId, int32_t argument, FormatPlan* plan);

#endif
