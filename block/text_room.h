// SPDX-License-Identifier: MIT
// The room the writer's text routines rely on, each size derived here from
// what it bounds. Short pieces of text (literal text, fills, digits) are
// moved with one copy of a fixed size, TEXT_FIXED_MOVE bytes, whatever
// their length: every source of such a move has that many readable bytes,
// and every text is written where that much room follows it. The
// static_asserts tie the value room, the groups of the row loops and the
// fallback write buffer to it.
#ifndef VORNALEK_TEXT_ROOM_H
#define VORNALEK_TEXT_ROOM_H

#include <cstddef>
#include <cstdint>

#include "block/number_format.h"
#include "block/scaled_digits.h"

// Bytes of one fixed-size move; literal text up to this length is held in
// the format plan padded with zeros to it.
#define TEXT_FIXED_MOVE 32

// Digits of `value` in `base`.
constexpr size_t textDigits(uint64_t value, unsigned base) {
    return value < base ? 1 : 1 + textDigits(value / base, base);
}

// Room for to_chars of a 64-bit integer: a sign and the digits in the
// smallest base of the table of conversions (checked in conversions.cpp).
#define INTEGER_TEXT_MAX 24

// The longest text of a value under a usable conversion: %f of the largest
// double at the largest precision, a sign, 309 digits, the point and the
// decimals. A width pads to at most NUMBER_FORMAT_MAX_FIELD bytes.
#define VALUE_TEXT_LONGEST (1 + 309 + 1 + NUMBER_FORMAT_MAX_FIELD)

// Room for the text of one value: the longest, and a fixed move after it.
#define VALUE_TEXT_MAX 4608
static_assert(VALUE_TEXT_LONGEST + TEXT_FIXED_MOVE <= VALUE_TEXT_MAX, "room for any value");

// Room for the digits of %f made the quick way, a fixed move readable past
// any start among them.
#define FIXED_DIGITS_ROOM (2 * TEXT_FIXED_MOVE)
static_assert(SCALED_FIXED_DIGITS_MAX + TEXT_FIXED_MOVE <= FIXED_DIGITS_ROOM, "quick %f digits");

// Room for the conversion alone, written anew for snprintf: '%', five flags,
// width, '.', precision, length modifier ("ll" at most), letter and the zero.
#define FORMAT_DIRECTIVE_MAX 24
static_assert(1 + 5 + 2 * textDigits(NUMBER_FORMAT_MAX_FIELD, 10) + 1 + 2 + 1 + 1 <=
                  FORMAT_DIRECTIVE_MAX,
              "room for any directive");

// Room one value takes in the short-literal loop: the prefix, the value's
// text, the suffix and the line end, the literals moved in fixed moves.
#define VALUE_ROOM (VALUE_TEXT_MAX + 3 * TEXT_FIXED_MOVE)

// Room one value takes in a run of plain decimal values: the prefix and the
// suffix in fixed moves, and the digits between them.
#define PLAIN_DECIMAL_ROOM (INTEGER_TEXT_MAX + 2 * TEXT_FIXED_MOVE)

// Literals up to this length are moved in this many bytes by the direct
// loop of plain decimal values (32-bit digits), the common case.
#define SMALL_LITERAL 8
static_assert(SMALL_LITERAL <= TEXT_FIXED_MOVE, "a small literal's move reads the fixed text");

// The widest field width (%5d and the like) that a run of plain decimal
// values pads itself; wider ones go one value at a time. The padded text
// stays within INTEGER_TEXT_MAX, and its blanks are one fixed move.
#define PLAIN_DECIMAL_WIDTH_MAX 16
static_assert(PLAIN_DECIMAL_WIDTH_MAX <= INTEGER_TEXT_MAX, "a padded value fits the integer text");
static_assert(PLAIN_DECIMAL_WIDTH_MAX <= TEXT_FIXED_MOVE, "the blanks are one fixed move");

// Values written per plain decimal run, which runs on across the ends of
// rows, and the room of a run: each value and a line end after it.
#define DECIMAL_GROUP 64
#define DECIMAL_GROUP_ROOM (DECIMAL_GROUP * PLAIN_DECIMAL_ROOM + DECIMAL_GROUP)

// Values per snprintf call in the C library's loop, at most; each takes
// VALUE_ROOM.
#define LIBRARY_GROUP 8

// Room for one value's part of a format for snprintf: the directive and the
// short literals, each % doubled.
#define LIBRARY_UNIT_MAX (FORMAT_DIRECTIVE_MAX + 4 * TEXT_FIXED_MOVE)

// Room of the buffer that stands in for the write buffer when the heap
// refuses it: a value of any loop, and a run of plain decimal values.
#define FALLBACK_BUFFER_BYTES (2 * VALUE_TEXT_MAX)
static_assert(VALUE_ROOM <= FALLBACK_BUFFER_BYTES, "the fallback holds one value");
static_assert(DECIMAL_GROUP_ROOM <= FALLBACK_BUFFER_BYTES, "the fallback holds one run");

#endif
