// SPDX-License-Identifier: MIT
// Bounded, escaped echoes of user input.
#include "host/literal/echo_text.h"

namespace vornalek::cli {

std::string echoText(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and index kHex out of
        // bounds.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = byte >= 0x20 && byte < 0x7F;
        // The dots come on top of the limit: with limit 5, "ab" and a newline would need 6, so the
        // result is "ab...".
        if (out.size() + (plain ? 1 : 4) > limit) return out + "...";
        if (plain) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace vornalek::cli
