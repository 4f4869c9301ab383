// SPDX-License-Identifier: MIT
// The error of a malformed argument literal.
#include "host/literal/literal_error.h"

#include <utility>

namespace vornalek::cli {

LiteralError::LiteralError(std::size_t column, std::string expected)
    : std::runtime_error("at column " + std::to_string(column) + ": expected " + expected),
      column_(column),
      expected_(std::move(expected)) {}

}  // namespace vornalek::cli
