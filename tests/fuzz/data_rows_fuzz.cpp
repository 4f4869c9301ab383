// SPDX-License-Identifier: MIT
// Fuzz target of the plotter's data-file reader: the first byte chooses
// the output type (a type id 0 to 8, or none), the input's first line is
// the number format (an empty line: none, decimals), the rest is the data
// file. The reader gives whole rows of one width, or refuses with a usage
// error of one short printable line; a format is taken or refused as well.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_target.h"
#include "host/cli/data_rows.h"
#include "host/cli/usage_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornalek;
    if (size == 0) return 0;
    const std::optional<std::int32_t> typeId =
        data[0] % 10 == 9 ? std::nullopt : std::optional<std::int32_t>(data[0] % 10);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t newline = input.find('\n');
    const std::string format = input.substr(0, newline);
    const std::string text = newline == std::string::npos ? "" : input.substr(newline + 1);
    const std::optional<cli::ValueForm> form =
        format.empty() ? std::nullopt : cli::valueFormOf(format);
    if (form) fuzz::require(form->rule != nullptr, "a form has its conversion's rule");
    try {
        const cli::DataRows rows = cli::readDataRows(text, "rec.txt", form, typeId);
        fuzz::require(rows.channels > 0, "a row holds a value");
        fuzz::require(rows.values.size() == rows.rows() * rows.channels,
                      "every row holds as many values as the first");
        bool finite = false;
        for (double v : rows.values) finite = finite || std::isfinite(v);
        fuzz::require(finite == rows.anyFinite, "the finite values are counted");
    } catch (const cli::UsageError& e) {
        fuzz::require(fuzz::isShortPrintableLine(e.what(), 300),
                      "a refusal is one short printable line");
    }
    return 0;
}
