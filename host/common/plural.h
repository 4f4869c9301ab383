// SPDX-License-Identifier: MIT
// A count with its noun, for host messages: "1 channel", "3 channels".
#ifndef VORNALEK_COMMON_PLURAL_H
#define VORNALEK_COMMON_PLURAL_H

#include <cstdint>
#include <string>

namespace vornalek {

// n and the noun, which gains an "s" unless n is 1.
inline std::string countOf(std::uint64_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace vornalek

#endif
