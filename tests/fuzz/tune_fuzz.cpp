// SPDX-License-Identifier: MIT
// Fuzz target of the --tune parser: the input is the option's value,
// T:I=LITERAL. It gives a time that is no NaN, a parameter index and an
// array, or a usage error of one printable line.
#include <cmath>
#include <string>

#include "fuzz/fuzz_target.h"
#include "host/cli/arguments.h"
#include "host/cli/usage_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornalek;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const cli::TuneRequest request = cli::parseTune(text);
        fuzz::require(!std::isnan(request.time), "the time of a tuning is a number");
        fuzz::require(request.index <= 999999999, "the index has at most nine digits");
        fuzz::require(request.value != nullptr, "a tuning carries a value");
    } catch (const cli::UsageError& e) {
        // The message quotes the option's text, every byte of it escaped.
        fuzz::require(fuzz::isShortPrintableLine(e.what(), 256 + 8 * size),
                      "a refusal is one printable line");
    }
    return 0;
}
