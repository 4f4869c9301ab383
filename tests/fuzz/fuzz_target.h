// SPDX-License-Identifier: MIT
// The entry point of every fuzz target, as libFuzzer calls it: one input
// of arbitrary bytes per call. A target aborts when the code under test
// breaks one of its promises; a refusal with a message is not a finding.
#ifndef VORNALEK_TESTS_FUZZ_TARGET_H
#define VORNALEK_TESTS_FUZZ_TARGET_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vornalek::fuzz {

// Ends the run as a finding: the input that got here is kept by libFuzzer
// (or named by the replay driver).
[[noreturn]] inline void broken(const char* promise) {
    std::fprintf(stderr, "fuzz target: broken promise: %s\n", promise);
    std::abort();
}

inline void require(bool holds, const char* promise) {
    if (!holds) broken(promise);
}

// Whether a message is one printable line: no control byte, no byte from
// 0x7F up, at most `limit` bytes.
inline bool isShortPrintableLine(const char* text, std::size_t limit) {
    std::size_t n = 0;
    for (; text[n] != '\0'; ++n) {
        const auto byte = static_cast<unsigned char>(text[n]);
        if (byte < 0x20 || byte >= 0x7F || n >= limit) return false;
    }
    return true;
}

}  // namespace vornalek::fuzz

#endif
