// SPDX-License-Identifier: MIT
// Shortest decimal texts through std::to_chars and std::from_chars, which
// neither read nor depend on the locale.
#include "host/common/double_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vornalek {

namespace {

// Room for the longest text of any double in any of the forms used here.
using TextBuffer = std::array<char, 64>;

template <class T>
std::string shortestOf(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
    TextBuffer text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), v);
    return std::string(text.data(), result.ptr);
}

}  // namespace

std::string shortestText(double v) { return shortestOf(v); }

std::string shortestText(float v) { return shortestOf(v); }

std::string shortestTimeText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // Whole times below 1e16 in full: 200000000, not 2e+08.
    if (std::fabs(v) < 1e16 && std::trunc(v) == v) {
        TextBuffer text{};
        const auto result =
            std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
        return std::string(text.data(), result.ptr);
    }
    return shortestOf(v);
}

}  // namespace vornalek
