// SPDX-License-Identifier: MIT
// The host side's one UTF-8 decoder: the code point of the valid sequence
// at the head of a text. libmx's host text and the literal lexer's quoted
// text both read UTF-8 through it, so both accept and refuse the same bytes.
#ifndef VORNALEK_COMMON_UTF8_H
#define VORNALEK_COMMON_UTF8_H

#include <cstddef>
#include <string_view>

namespace vornalek {

// Length (1 to 4) of the valid UTF-8 sequence that `text` starts with, its
// code point in *cp; 0, with *cp untouched, for an empty text and for a
// sequence that is not valid: a byte that starts none, a continuation byte
// missing or cut off by the end of `text`, an overlong form, a surrogate or
// a value above U+10FFFF.
inline std::size_t decodeUtf8(std::string_view text, char32_t* cp) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        *cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) return 0;
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *cp = value;
    return length;
}

}  // namespace vornalek

#endif
