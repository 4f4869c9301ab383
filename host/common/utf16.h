// SPDX-License-Identifier: MIT
// UTF-16 code units of a Unicode code point, as the host's character arrays
// hold text: one unit below U+10000, a surrogate pair above.
#ifndef VORNALEK_COMMON_UTF16_H
#define VORNALEK_COMMON_UTF16_H

#include <string>

namespace vornalek {

// Appends the units of `cp` (a scalar value up to U+10FFFF) to `out`.
inline void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace vornalek

#endif
