// SPDX-License-Identifier: MIT
// Whether a number format keeps the values of a line apart: a format with
// nothing between two values ('%.3f') or a width the values can outgrow
// ('%5d' for int32 data) prints them fused, and readers of the data file
// then take two values for one.
#ifndef VORNALEK_PREFLIGHT_FORMAT_CHECK_H
#define VORNALEK_PREFLIGHT_FORMAT_CHECK_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/include/mx_api.h"

namespace vornalek::preflight {

// The values a run can hand to the format, in the input port's type (an
// integer type's as whole numbers): every one of them, or bounds that hold
// for the conversions whose text grows with the value's magnitude (f F and
// the integer conversions); other conversions then go by the type's range.
struct FormatValues {
    std::vector<double> values;
    bool every = false;
};

// The values of a run's input as the port of output type id `typeId` takes
// them, with the zero of the rows no hit reaches; every value when
// `every`, else bounds.
FormatValues portValues(const std::vector<double>& input, bool every, std::int32_t typeId);

// The bounds of every value in `values`: the least and the greatest, a
// negative zero and the NaNs among them, which is all that the conversions
// whose text grows with the magnitude need.
FormatValues boundsOf(const FormatValues& values);

// A warning when `format` cannot separate the values of output type id
// `typeId` (those in `values` when given, else any of the type); nothing
// when it can, and for formats the block does not print values through
// (more than one conversion, a conversion of the wrong kind: the block then
// uses its default format, which separates them).
std::optional<std::string> fusedValuesWarning(const std::string& format, std::int32_t typeId,
                                              const FormatValues* values = nullptr);

// A warning when the block will write the data file of output type id
// `typeId` with its default format in place of the NUMBER_FORMAT parameter
// `format` (the block's own check of the format: a format that is not a
// text or does not fit the type); nothing when the block uses it.
std::optional<std::string> replacedFormatWarning(const mxArray* format, std::int32_t typeId);

// A warning when `format` writes no values for output type id `typeId`:
// the block takes a format without a conversion ('', 'abc', '%%') and
// prints its text alone on every line; nothing for any other format.
std::optional<std::string> noValuesWarning(const std::string& format, std::int32_t typeId);

}  // namespace vornalek::preflight

#endif
