// SPDX-License-Identifier: MIT
// The check of NUMBER_FORMAT: whether a format can print one value of the
// output type, and the printf argument each value is then handed as.
//
// A usable format holds literal text, %%, and at most one conversion with
// flags from "-+ #0", a width and a precision given as digits (each at most
// NUMBER_FORMAT_MAX_FIELD), and a conversion that fits the data:
//   double, single:  a A e E f F g G, optionally with l; argument double.
//   integer types and boolean:  d i u o x X, optionally with hh, h, l or ll,
//   or c alone. d i take the signed type of the length modifier (int when
//   none), u o x X its unsigned counterpart, c an int.
// Flag, width and precision combinations that C leaves undefined are refused:
// # with d i u c, 0 with c, a precision with c. The letters and what each
// accepts are the rows of the table of conversions (block/conversions.h).
#ifndef VORNALEK_NUMBER_FORMAT_H
#define VORNALEK_NUMBER_FORMAT_H

#include <cstddef>
#include <cstdint>

#include "block/conversions.h"

// Largest width or precision accepted in a conversion.
#define NUMBER_FORMAT_MAX_FIELD 4096

// The kind of argument a format takes for each value.
enum {
    FORMAT_ARG_NONE = 0,  // no conversion: the literal text alone
    FORMAT_ARG_DOUBLE,
    FORMAT_ARG_INT,     // d i
    FORMAT_ARG_UINT,    // u o x X
    FORMAT_ARG_SCHAR,   // hhd hhi
    FORMAT_ARG_UCHAR,   // hhu hho hhx hhX
    FORMAT_ARG_SHORT,   // hd hi
    FORMAT_ARG_USHORT,  // hu ho hx hX
    FORMAT_ARG_LONG,    // ld li
    FORMAT_ARG_ULONG,   // lu lo lx lX
    FORMAT_ARG_LLONG,   // lld lli
    FORMAT_ARG_ULLONG,  // llu llo llx llX
    FORMAT_ARG_CHAR     // c
};

// The conversion of a usable format, as the check read it.
struct NumberConversion {
    size_t begin;                // offset of its '%' in the format
    size_t end;                  // offset just past its conversion letter
    bool leftAlign;              // -
    bool plus;                   // +
    bool space;                  // ' '
    bool alternate;              // #
    bool zeroPad;                // 0
    int32_t width;               // 0 when none is given
    int32_t precision;           // -1 when none is given
    const ConversionRule* rule;  // the row of its letter in the table of conversions
};

// The argument kind that `format` takes for data of output type id `typeId`,
// or -1 when the format is unusable for that type.
int32_t numberFormatArgument(const char* format, int32_t typeId);

// As numberFormatArgument, and for a usable format with a conversion also
// describes that conversion in *conversion (left as it is otherwise).
int32_t numberFormatConversion(const char* format, int32_t typeId, NumberConversion* conversion);

// True when every flag the conversion was given is one of `flags`.
bool numberConversionFlagsWithin(const NumberConversion* c, const char* flags);

// Default format of an output type id, used in place of an unusable format.
const char* defaultNumberFormat(int32_t typeId);

#endif
