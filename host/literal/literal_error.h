// SPDX-License-Identifier: MIT
// The error of a malformed argument literal: where it went wrong and what
// was expected there.
#ifndef VORNALEK_LITERAL_LITERAL_ERROR_H
#define VORNALEK_LITERAL_LITERAL_ERROR_H

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vornalek::cli {

// what() reads "at column 7: expected ']'". Columns count characters from 1;
// the column just past the last character stands for the end of the text.
class LiteralError : public std::runtime_error {
public:
    LiteralError(std::size_t column, std::string expected);

    std::size_t column() const noexcept { return column_; }
    const std::string& expected() const noexcept { return expected_; }

private:
    std::size_t column_;
    std::string expected_;
};

}  // namespace vornalek::cli

#endif
