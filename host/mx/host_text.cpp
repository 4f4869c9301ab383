// SPDX-License-Identifier: MIT
// The host's text conversions of libmx, as a real host makes them: no
// character is narrowed or replaced silently on the way out.
#include "host/mx/host_text.h"

#include "host/common/utf16.h"
#include "host/common/utf8.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace vornalek::mx {
namespace {

const char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(mxChar u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(mxChar u) { return u >= 0xDC00 && u <= 0xDFFF; }

// UTF-8 bytes of a code point below 0x110000 into out; returns their count.
size_t utf8Bytes(char32_t cp, char out[4]) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

#if defined(_WIN32)
bool hostUsesUtf8() { return GetACP() == CP_UTF8; }

// The code page's bytes of one character (one or two code units) into out;
// 0 when the code page has no such character. No best-fit mapping: a
// character that would become another one is refused.
size_t codePageBytes(const mxChar* units, int n, char out[4]) {
    BOOL usedDefault = FALSE;
    const int written =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(units),
                            n, out, 4, nullptr, &usedDefault);
    if (written <= 0 || usedDefault) return 0;
    return static_cast<size_t>(written);
}
#else
bool hostUsesUtf8() { return true; }
size_t codePageBytes(const mxChar*, int, char*) { return 0; }
#endif

}  // namespace

int encodeHostText(const mxChar* units, size_t count, char* buf, size_t buflen) {
    const bool utf8 = hostUsesUtf8();
    size_t used = 0;
    for (size_t i = 0; i < count;) {
        // One character: a code unit, or a surrogate pair.
        size_t n = 1;
        if (isHighSurrogate(units[i]) && i + 1 < count && isLowSurrogate(units[i + 1])) n = 2;
        char bytes[4];
        size_t length = 0;
        if (n == 1 && (isHighSurrogate(units[i]) || isLowSurrogate(units[i]))) {
            length = 0;  // unpaired: no character at all
        } else if (utf8) {
            const char32_t cp = n == 2 ? 0x10000 + ((char32_t{units[i]} - 0xD800) << 10) +
                                             (char32_t{units[i + 1]} - 0xDC00)
                                       : char32_t{units[i]};
            length = utf8Bytes(cp, bytes);
        } else {
            length = codePageBytes(units + i, static_cast<int>(n), bytes);
        }
        if (length == 0) {
            buf[0] = '\0';
            return 1;
        }
        if (length > buflen - 1 - used) {
            buf[used] = '\0';
            return 1;
        }
        std::memcpy(buf + used, bytes, length);
        used += length;
        i += n;
    }
    buf[used] = '\0';
    return 0;
}

std::u16string decodeHostText(const char* text) {
    std::u16string out;
#if defined(_WIN32)
    if (!hostUsesUtf8()) {
        const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        if (n > 1) {
            out.resize(static_cast<size_t>(n));
            MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<wchar_t*>(&out[0]), n);
            out.resize(static_cast<size_t>(n - 1));
        }
        return out;
    }
#endif
    for (std::string_view rest(text); !rest.empty();) {
        char32_t cp = 0;
        size_t n = vornalek::decodeUtf8(rest, &cp);
        if (n == 0) {
            cp = kReplacement;
            n = 1;
        }
        vornalek::appendUtf16(out, cp);
        rest.remove_prefix(n);
    }
    return out;
}

}  // namespace vornalek::mx
