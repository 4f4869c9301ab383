// SPDX-License-Identifier: MIT
// Conversion between the UTF-16 code units of character arrays and the
// host's multi-byte text: UTF-8 on POSIX systems, the ANSI code page on
// Windows (UTF-8 there too when that is the code page).
#ifndef VORNALEK_MX_HOST_TEXT_H
#define VORNALEK_MX_HOST_TEXT_H

#include <cstddef>
#include <string>

#include "host/include/mx_api.h"

namespace vornalek::mx {

// Writes the text of `count` code units into buf as whole characters and a
// terminator, at most buflen bytes in all (buflen at least 1). Returns 0 when
// every character was written; 1 when the text was cut to fit, or when a
// character has no form in the host's encoding (an unpaired surrogate, a
// character the code page lacks), in which case buf holds an empty text.
int encodeHostText(const mxChar* units, size_t count, char* buf, size_t buflen);

// The code units of a terminated multi-byte text. A byte that does not
// start or continue a valid character becomes U+FFFD.
std::u16string decodeHostText(const char* text);

}  // namespace vornalek::mx

#endif
