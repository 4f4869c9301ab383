// SPDX-License-Identifier: MIT
// User input repeated in a message: bounded in length, every byte that
// would not print shown as an escape, so that a message stays one short
// line whatever was typed or read.
#ifndef VORNALEK_LITERAL_ECHO_TEXT_H
#define VORNALEK_LITERAL_ECHO_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace vornalek::cli {

// Longest echo, in characters, before it is cut.
inline constexpr std::size_t kEchoLength = 60;

// `text` with each control byte and each byte from 0x7F up written as
// \xHH (lower-case hex digits), cut after `limit` characters of that form,
// an escape never split, and "..." appended when anything was cut:
// "a\x00b", "caf\xc3\xa9".
std::string echoText(std::string_view text, std::size_t limit = kEchoLength);

}  // namespace vornalek::cli

#endif
