// SPDX-License-Identifier: MIT
// Readers of the test bench's input files: the input signal table
// (--input FILE) and the list of hit times (--times FILE).
#ifndef VORNALEK_LITERAL_INPUT_FILES_H
#define VORNALEK_LITERAL_INPUT_FILES_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vornalek::cli {

// Rows of the input table: times[r] and the row's channel values at
// values[r * channels + c].
struct InputTable {
    std::size_t channels = 0;
    std::size_t headerLine = 0;  // the line of column names that was skipped; 0: none
    std::vector<double> times;
    std::vector<double> values;
};

// what() reads "line 3: expected 3 columns (time and 2 channels), found 2".
class InputFileError : public std::runtime_error {
public:
    InputFileError(std::size_t line, const std::string& message);
    std::size_t line() const noexcept { return line_; }

private:
    std::size_t line_;
};

// Longest line of an input file, per column: room for any double in any
// notation with blanks around it. A longer line is refused as soon as it
// is seen, so that a file without line ends is not read whole.
inline constexpr std::size_t kMaxColumnBytes = 256;

// Reads an input table: one row per line, "t,u0,...,u(N-1)" with N =
// channels, times non-decreasing, each line at most (N + 1) *
// kMaxColumnBytes bytes. The first line, column names or data, chooses
// the separator for every line: of a comma, a semicolon and blanks
// (spaces, tabs) that the line holds, one that splits it into N + 1
// fields: one under which every field reads as a number, else one under
// which none does (column names, "time,channel 1" split at its comma),
// else the one under which most fields read as numbers (a decimal comma
// counted between semicolons), the comma first on a tie; a later
// line that another separator splits into N + 1 fields is refused with
// both named. A first line of N + 1 fields none of which is a number (nor
// one with a decimal comma) holds column names and is skipped (see
// headerLine); so are blank lines, comment lines (a '#' first after the
// blanks) and a UTF-8 byte-order mark. A decimal comma ("1,5") is refused,
// named, and so is a decimal beyond the largest double ("1e400"). A channel
// count of SIZE_MAX (no column count fits) throws std::invalid_argument.
InputTable readInputCsv(std::istream& in, std::size_t channels);

// Reads hit times, one per line of at most kMaxColumnBytes bytes, in the
// order given; blank lines, comment lines and a UTF-8 byte-order mark are
// skipped, and so is a first line that begins with a letter and is no
// number (the column's name, whose line goes to `headerLine`). A decimal comma ("1,5") is
// refused, named, and so is a decimal beyond the largest double. More than
// maxTimes times are refused at the first time beyond the limit.
std::vector<double> readTimes(std::istream& in, std::size_t maxTimes = SIZE_MAX,
                              std::size_t* headerLine = nullptr);

}  // namespace vornalek::cli

#endif
