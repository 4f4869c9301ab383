// SPDX-License-Identifier: MIT
// The text of one capture buffer element through a format plan.
#ifndef VORNALEK_VALUE_TEXT_H
#define VORNALEK_VALUE_TEXT_H

#include <cstddef>
#include <cstdint>

#include "block/format_plan.h"

// Writes the text of the element at `element` (of the plan's output type)
// under the plan's conversion into `out`, which has room for VALUE_TEXT_MAX
// bytes, by the text routine the plan chose.
// Returns its length, or -1 when snprintf fails.
//
// The value handed over is the element as a double for double and single,
// and for the other types the integer the element holds (uint32 as the
// unsigned value, boolean as its byte), converted to the argument's type
// modulo 2^bits as C converts to an unsigned type: int8 -5 under %u prints
// 4294967291, uint32 4294967295 under %d prints -1.
int valueText(const FormatPlan* plan, const unsigned char* element, char* out);

// The element of a double or single buffer as a double (a single widened
// exactly); 0 for the other types.
double floatingElement(int32_t typeId, const unsigned char* element);

// Writes the text of `count` consecutive elements from `element` under a
// plan of LOOP_DECIMAL, each as valueText makes it between the prefix and
// the suffix, with a newline after each one that ends a row of `channels`
// elements (channels >= 1);
// *column is the column of the first element in its row on entry, and that
// of the next one on return. Needs room for count * (PLAIN_DECIMAL_ROOM + 1)
// bytes. Elements of the common kinds (32-bit arguments, literals of at most
// SMALL_LITERAL bytes) go through one loop that makes their digits in
// 32-bit arithmetic.
char* plainDecimalRows(const FormatPlan* plan, const unsigned char* element, size_t count,
                       size_t channels, size_t* column, char* out);

#endif
