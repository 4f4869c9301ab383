// SPDX-License-Identifier: MIT
// The block's own text of one printf argument under a conversion, the text
// that C's printf gives for the same conversion and argument: the digits from
// std::to_chars, then the sign, prefix, zeros and width that the flags ask
// for. Each function writes into `out`, which has room for VALUE_TEXT_MAX
// bytes, and returns the length of the text (no terminating zero).
#ifndef VORNALEK_ARGUMENT_TEXT_H
#define VORNALEK_ARGUMENT_TEXT_H

#include <cstddef>
#include <cstdint>

#include "block/number_format.h"
#include "block/text_room.h"

// The sign that the flags give a value that is not negative: + with +,
// a space with the space flag alone; written at head (one byte), and its
// length returned, 0 when there is none.
size_t plusSign(const NumberConversion* c, char* head);

// d i: a signed argument.
size_t signedText(const NumberConversion* c, int64_t value, char* out);

// u o x X: an unsigned argument; # gives o a leading 0 and a nonzero x X
// the prefix 0x or 0X.
size_t unsignedText(const NumberConversion* c, uint64_t value, char* out);

// Digits of `magnitude` in `base`, 2 to 36 (at least one).
size_t integerDigits(uint64_t magnitude, unsigned base);

// Hexadecimal digits a to f made A to F, for X.
void upperHexDigits(char* digits, size_t n);

// c: the byte, padded to the width with spaces.
size_t characterText(const NumberConversion* c, unsigned char value, char* out);

// e E f F g G without #: inf, nan, -nan and their upper-case spellings as
// printf spells them; 0 pads finite values only, as printf does. Returns
// VALUE_TEXT_FAILED when the digits do not fit VALUE_TEXT_MAX, which no
// usable conversion reaches.
#define VALUE_TEXT_FAILED static_cast<size_t>(-1)
size_t floatingText(const NumberConversion* c, double value, char* out);

#endif
