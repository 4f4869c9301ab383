// SPDX-License-Identifier: MIT
// Fuzz target of the number format check and the value writer: byte 0
// chooses the output type id (0 to 8, or one outside), bytes 1 to 8 hold
// the element, the rest up to a NUL is the format. A format that the check
// accepts must print through its format plan and valueText exactly what
// snprintf prints for the same format and the argument the check names,
// and the row loop of plain floating values the same as valueText.
#include <cstring>
#include <string>
#include <vector>

#include "block/format_plan.h"
#include "block/number_format.h"
#include "block/plain_floating.h"
#include "block/recorder.h"
#include "block/value_text.h"
#include "fuzz/fuzz_target.h"
#include "support/printf_oracle.h"

namespace {

using vornalek::fuzz::require;

constexpr std::size_t kElementBytes = 8;
constexpr std::size_t kMaxFormat = 64;

// What snprintf prints for the format and the element, handed over as the
// argument kind `argument`; integers are converted modulo 2^bits.
std::string expected(const char* format, std::int32_t argument, std::int32_t typeId,
                     const unsigned char* element) {
    std::vector<char> text(16384);
    if (argument < FORMAT_ARG_NONE || argument > FORMAT_ARG_CHAR) {
        vornalek::fuzz::broken("the check names a known argument kind");
    }
    const int n =
        vornalek::test::printfElement(text.data(), text.size(), format, argument, typeId, element);
    require(n >= 0 && static_cast<std::size_t>(n) < text.size(), "snprintf prints the format");
    return std::string(text.data(), static_cast<std::size_t>(n));
}

// A literal of the plan as the block writes it.
std::string literalText(const FormatLiteral& literal) {
    std::string text(literal.length, '\0');
    writeLiteral(&literal, &text[0]);
    return text;
}

// What the block writes for the value: the plan's prefix, the value's text
// and the suffix.
std::string written(const char* format, std::int32_t argument, std::int32_t typeId,
                    const unsigned char* element) {
    FormatPlan plan;
    require(planNumberFormat(format, typeId, &plan), "an accepted format has a plan");
    require(plan.argument == argument, "the plan takes the argument the check names");
    std::string out = literalText(plan.prefix);
    if (argument != FORMAT_ARG_NONE) {
        std::vector<char> text(VALUE_TEXT_MAX);
        const int n = valueText(&plan, element, text.data());
        require(n >= 0, "the value has a text");
        out.append(text.data(), static_cast<std::size_t>(n));
        if (plan.loop == LOOP_FLOATING) {
            // The row loop of plain floating values makes the same text.
            std::vector<char> loopText(VALUE_TEXT_MAX);
            const FloatingShape shape = floatingShape(&plan);
            const int m = typeId == OUTPUT_SINGLE
                              ? plainFloatingText<float>(&plan, shape, element, loopText.data())
                              : plainFloatingText<double>(&plan, shape, element, loopText.data());
            require(m == n &&
                        std::memcmp(loopText.data(), text.data(), static_cast<std::size_t>(n)) == 0,
                    "the plain floating loop writes valueText's text");
        }
    }
    out += literalText(plan.suffix);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + kElementBytes) return 0;
    const auto typeId = static_cast<std::int32_t>(data[0] % 11) - 1;  // -1 to 9
    unsigned char element[kElementBytes];
    std::memcpy(element, data + 1, kElementBytes);
    std::string format(reinterpret_cast<const char*>(data) + 1 + kElementBytes,
                       size - 1 - kElementBytes);
    format = format.substr(0, format.find('\0'));
    if (format.size() > kMaxFormat) return 0;

    const std::int32_t argument = numberFormatArgument(format.c_str(), typeId);
    if (typeId < 0 || typeId > 8) {
        require(argument == -1, "no format fits an unknown type");
        return 0;
    }
    const char* fallback = defaultNumberFormat(typeId);
    FormatPlan fallbackPlan;
    require(planNumberFormat(fallback, typeId, &fallbackPlan) &&
                fallbackPlan.argument == numberFormatArgument(fallback, typeId),
            "the default format is accepted, with the argument kind of its plan");
    if (argument < 0) return 0;

    require(written(format.c_str(), argument, typeId, element) ==
                expected(format.c_str(), argument, typeId, element),
            "an accepted format prints what snprintf prints");
    return 0;
}
