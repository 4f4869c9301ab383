// SPDX-License-Identifier: MIT
// The error of a command line that cannot be run: bad options, malformed
// literals or input files. The bench reports it and exits with status 2.
// Also the one case of the bench's lines after "vornalek-sim: ".
#ifndef VORNALEK_CLI_USAGE_ERROR_H
#define VORNALEK_CLI_USAGE_ERROR_H

#include <stdexcept>
#include <string>

namespace vornalek::cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text for the bench's line "vornalek-sim: TEXT", which goes on in lower
// case as the bench's own texts do: a text of CLI11's or of the engine
// that begins a sentence ("The start time ...", "Cannot load ...") gets
// its first letter in lower case; a name ("FILE_NAME", "NaN") is kept.
inline std::string benchLineText(std::string text) {
    if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z' &&
        text.compare(0, 3, "NaN") != 0) {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

}  // namespace vornalek::cli

#endif
