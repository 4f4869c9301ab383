// SPDX-License-Identifier: MIT
// Fuzz target of the hit-time reader: the input is the file, read with a
// limit of 1000 times. It gives at most that many times, or a one-line
// message naming a line.
#include <sstream>
#include <string>

#include "fuzz/fuzz_target.h"
#include "host/literal/input_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornalek;
    constexpr std::size_t kLimit = 1000;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const std::vector<double> times = cli::readTimes(in, kLimit);
        fuzz::require(times.size() <= kLimit, "no more times than the limit");
    } catch (const cli::InputFileError& e) {
        fuzz::require(e.line() >= 1, "a refusal names a line");
        fuzz::require(fuzz::isShortPrintableLine(e.what(), 200),
                      "a refusal is one short printable line");
    }
    return 0;
}
