// SPDX-License-Identifier: MIT
// The rows of a data file as the plotter reads them: the file's bytes read
// with a bound, and the values of each line read the way the file's number
// format wrote them (or, without one, as decimal numbers between
// separators), refusing any text that is not a value of that form.
#ifndef VORNALEK_CLI_DATA_ROWS_H
#define VORNALEK_CLI_DATA_ROWS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vornalek::cli {

// The largest data file a picture is drawn of.
constexpr std::size_t kMaxDataFileBytes = std::size_t{256} << 20;

// The bytes of the data file at `path`, read whole. Throws UsageError
// naming the file when it cannot be opened or read or is larger than
// kMaxDataFileBytes; std::bad_alloc when memory runs out.
std::string readDataFile(const std::string& path);

// How the values of a line were written: the number format's text before
// and after its one conversion, and the conversion's letter.
struct ValueForm {
    std::string format;  // the format itself, for messages
    std::string prefix;
    std::string suffix;
    char letter = 0;  // a A e E f F g G, d i, u, o, x X
};

// The form of a number format such as "%6.2f;", or nullopt when the format
// holds no conversion, more than one, or one whose text cannot be read back
// as a number (%c, %s).
std::optional<ValueForm> valueFormOf(const std::string& format);

// The values of each line of `text` (empty lines skipped); every line must
// hold as many as the first. With a form, a line is the form's text once per
// value (blanks around a value are padding); without one, values are
// decimal numbers and anything but letters, digits, '.', '+' and '-'
// separates them. Throws UsageError naming `name`, the line and the text
// that is not a value.
std::vector<std::vector<double>> readDataRows(const std::string& text, const std::string& name,
                                              const std::optional<ValueForm>& form);

}  // namespace vornalek::cli

#endif
