// SPDX-License-Identifier: MIT
// The one writer of a field's padding, which every conversion's text passes
// through: putPadded puts the spaces that a width asks for before the text,
// or after it when left-aligned (the - flag). The zeros of the 0 flag
// belong to the text itself, between its sign and its digits, and are
// counted by the caller. Short copies and fills are one fixed move of
// TEXT_FIXED_MOVE bytes (text_room.h).
#ifndef VORNALEK_PADDED_TEXT_H
#define VORNALEK_PADDED_TEXT_H

#include <cstddef>
#include <cstring>

#include "block/text_room.h"

// Copies n bytes of src (TEXT_FIXED_MOVE readable when n is that short);
// returns the end.
inline char* putBytes(char* p, const char* src, size_t n) {
    if (n <= TEXT_FIXED_MOVE) {
        std::memcpy(p, src, TEXT_FIXED_MOVE);
    } else {
        std::memcpy(p, src, n);
    }
    return p + n;
}

// Writes n copies of byte b (TEXT_FIXED_MOVE of them at least, or `Most`
// when the caller knows that n is at most Most); returns the end.
template <size_t Most = 0>
inline char* putFill(char* p, char b, size_t n) {
    static_assert(Most <= TEXT_FIXED_MOVE, "a known fill is one fixed move");
    if (Most > 0) {
        std::memset(p, b, Most);
        return p + n;
    }
    std::memset(p, b, TEXT_FIXED_MOVE);
    if (n > TEXT_FIXED_MOVE) std::memset(p + TEXT_FIXED_MOVE, b, n - TEXT_FIXED_MOVE);
    return p + n;
}

// Writes the text of `length` bytes that body(place) writes at place
// (returning its end) in a field of `width` characters: spaces before it,
// or after it when `leftAlign`; the text alone when it is as wide. Returns
// the end of the field. `Most`, when not 0, is the most spaces the field
// can take (putFill).
template <size_t Most = 0, typename Body>
inline char* putPadded(char* out, size_t width, size_t length, bool leftAlign, Body body) {
    if (width <= length) return body(out);
    const size_t pad = width - length;
    if (leftAlign) return putFill<Most>(body(out), ' ', pad);
    return body(putFill<Most>(out, ' ', pad));
}

#endif
