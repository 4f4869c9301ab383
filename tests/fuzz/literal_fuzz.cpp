// SPDX-License-Identifier: MIT
// Fuzz target of the argument literal parser: any text either makes an
// array or is refused with a LiteralError at a column within the text, and
// every array made can be described, briefly within the length of an echo.
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "host/literal/echo_text.h"
#include "host/literal/literal.h"

namespace {

using namespace vornalek;

// Inputs that could name large arrays (a number of more than three digits,
// or one with an exponent) are skipped: filling gigabytes would make the
// target slow without reaching other code. The size limits themselves are
// tested with fixed cases.
bool mayNameLargeArrays(std::string_view text) {
    std::size_t digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        digits = digit ? digits + 1 : 0;
        if (digits > 3) return true;
        if ((c == 'e' || c == 'E') && i > 0 &&
            ((text[i - 1] >= '0' && text[i - 1] <= '9') || text[i - 1] == '.')) {
            return true;
        }
    }
    return false;
}

// Data limit of one literal here: arithmetic can name large arrays with few
// digits (`[1:5^12]`), which the parser must refuse by their size before it
// makes them.
constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

// Characters of UTF-8 text, as the parser counts columns.
std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (mayNameLargeArrays(text)) return 0;
    const std::string echoed = cli::echoText(text);
    fuzz::require(fuzz::isShortPrintableLine(echoed.c_str(), cli::kEchoLength + 3),
                  "an echo is one short printable line");
    try {
        const ArrayPtr array = cli::parseLiteral(text, kMaxBytes);
        fuzz::require(array != nullptr, "a parsed literal is an array");
        const std::string full = cli::describeArray(array.get());
        fuzz::require(!full.empty(), "every array has a description");
        const std::string brief = cli::describeBriefly(array.get());
        fuzz::require(fuzz::isShortPrintableLine(brief.c_str(), 2 * cli::kEchoLength),
                      "a brief description is one short printable line");
    } catch (const cli::LiteralError& e) {
        fuzz::require(e.column() >= 1 && e.column() <= characters(text) + 1,
                      "a refusal names a column of the text or the one after it");
    }
    return 0;
}
