// Whether a number format keeps the values of a line apart: a format with
// nothing between two values ('%.3f') or a width the values can outgrow
// ('%5d' for int32 data) prints them fused, and readers of the data file
// then take two values for one.
#ifndef VORNALEK_CLI_FORMAT_CHECK_H
#define VORNALEK_CLI_FORMAT_CHECK_H

#include <cstdint>
#include <optional>
#include <string>

namespace vornalek::cli {

// A warning when `format` cannot separate the values of output type id
// `typeId`; nothing when it can, and for formats the block does not print
// values through (more than one conversion, a conversion of the wrong
// kind: the block then uses its default format, which separates them).
std::optional<std::string> fusedValuesWarning(const std::string& format, std::int32_t typeId);

}  // namespace vornalek::cli

#endif
