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

std::string shortestGeneralText(double v) {
    TextBuffer text{};
    if (!std::isfinite(v)) {
        const auto result = std::to_chars(text.data(), text.data() + text.size(), v);
        return std::string(text.data(), result.ptr);
    }
    // A higher precision can give a shorter text ("100" at precision 3,
    // "1e+02" at 1), so every precision that reads back is tried.
    std::string best;
    for (int precision = 1; precision <= 17; ++precision) {
        const auto result = std::to_chars(text.data(), text.data() + text.size(), v,
                                          std::chars_format::general, precision);
        double back = 0.0;
        const auto read = std::from_chars(text.data(), result.ptr, back);
        const auto length = static_cast<std::size_t>(result.ptr - text.data());
        if (read.ec == std::errc() && back == v && (best.empty() || length < best.size())) {
            best.assign(text.data(), length);
        }
    }
    return best;
}

}  // namespace vornalek
