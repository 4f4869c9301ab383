// SPDX-License-Identifier: MIT
// Fuzz target of the input table reader: the first byte chooses the channel
// count (0 to 7), the rest is the file. The file is read into rows of that
// width in time order, or refused with a one-line message naming a line.
#include <cmath>
#include <sstream>
#include <string>

#include "fuzz/fuzz_target.h"
#include "host/literal/input_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornalek;
    if (size == 0) return 0;
    const std::size_t channels = data[0] % 8;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        const cli::InputTable table = cli::readInputCsv(in, channels);
        fuzz::require(table.channels == channels, "the table has the width asked for");
        fuzz::require(table.values.size() == table.times.size() * channels,
                      "every row holds one value per channel");
        for (std::size_t r = 0; r < table.times.size(); ++r) {
            fuzz::require(!std::isnan(table.times[r]), "no time is NaN");
            fuzz::require(r == 0 || table.times[r - 1] <= table.times[r], "rows are in time order");
        }
    } catch (const cli::InputFileError& e) {
        fuzz::require(e.line() >= 1, "a refusal names a line");
        fuzz::require(fuzz::isShortPrintableLine(e.what(), 200),
                      "a refusal is one short printable line");
    }
    return 0;
}
