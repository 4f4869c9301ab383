// SPDX-License-Identifier: MIT
// The conversions a NUMBER_FORMAT may hold, one row each: the data the
// conversion takes, the flags, precision and length modifiers it accepts,
// its digits, and which routine makes a value's text under it. The format
// check, the format plan and the value text all read this one table, so a
// conversion letter is added or changed in one place.
#ifndef VORNALEK_CONVERSIONS_H
#define VORNALEK_CONVERSIONS_H

#include <cstddef>
#include <cstdint>

// Which routine makes a value's text. The table names the routine of each
// conversion; the format plan may send a conversion to the C library
// instead, or take the plain integer routine or no routine at all.
enum {
    TEXT_SIGNED = 0,     // signedText: a signed integer argument
    TEXT_UNSIGNED,       // unsignedText: an unsigned integer argument
    TEXT_CHARACTER,      // characterText: the argument as one byte
    TEXT_EXPONENT,       // floatingText in the e style
    TEXT_FIXED,          // floatingText in the f style
    TEXT_GENERAL,        // floatingText in the g style
    TEXT_C_LIBRARY,      // snprintf with the plan's directive
    TEXT_PLAIN_INTEGER,  // plan only: d i u o x X with no flag or precision
    TEXT_NONE            // plan only: no conversion, the literal text alone
};

// Length modifiers, and the sets of them a conversion accepts.
enum { LENGTH_NONE = 0, LENGTH_HH, LENGTH_H, LENGTH_L, LENGTH_LL };
#define LENGTH_BIT(length) (1u << (length))
#define LENGTHS_NONE LENGTH_BIT(LENGTH_NONE)
#define LENGTHS_FLOATING (LENGTH_BIT(LENGTH_NONE) | LENGTH_BIT(LENGTH_L))
#define LENGTHS_INTEGER                                                       \
    (LENGTH_BIT(LENGTH_NONE) | LENGTH_BIT(LENGTH_HH) | LENGTH_BIT(LENGTH_H) | \
     LENGTH_BIT(LENGTH_L) | LENGTH_BIT(LENGTH_LL))

// A row of the table of conversions.
struct ConversionRule {
    char letter;
    bool floating;                // takes double and single data, as a double; else integer data
    bool isSigned;                // an integer conversion whose argument is signed
    unsigned base;                // base of the digits, 2 to 36: 10, 8 or 16 (16 for a A)
    bool upper;                   // upper-case digits, exponent, prefix, INF and NAN
    const char* flags;            // the flags it accepts; C leaves the others undefined
    bool precision;               // accepts a precision
    unsigned lengths;             // the length modifiers it accepts (LENGTH_BIT set)
    int32_t text;                 // the routine that makes the text (TEXT_SIGNED to TEXT_C_LIBRARY)
    const char* ownFlags;         // flags that routine handles; with any other, the C library's
    const char* alternatePrefix;  // what # puts before a nonzero value's digits ("0x")
    bool alternateZero;           // # makes the first digit a 0 (o)
};

// The rule of a conversion letter; null when no usable format holds it.
const ConversionRule* conversionRule(char letter);

// The rows in the table's order, for the readers that mirror the table:
// row `index` from 0, null from conversionCount() on.
size_t conversionCount();
const ConversionRule* conversionRuleAt(size_t index);

#endif
