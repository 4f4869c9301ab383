// SPDX-License-Identifier: MIT
// The class functions of the literal language: single(x), double(x),
// int8(x) ... uint64(x), logical(x) and char(x), applied to an array.
#ifndef VORNALEK_LITERAL_LITERAL_CLASSES_H
#define VORNALEK_LITERAL_LITERAL_CLASSES_H

#include <cstddef>
#include <optional>
#include <string_view>

#include "host/common/array_ptr.h"

namespace vornalek::cli {

// The class that a class function's name makes, if it names one.
std::optional<mxClassID> classFunction(std::string_view name);

// `src` converted to class `target`. A source that the conversion refuses
// throws LiteralError at `column`, the column of the argument.
ArrayPtr convertClass(const mxArray* src, mxClassID target, std::size_t column);

// A dense m-by-n array of class `target` (numeric, logical or char),
// zero-filled.
ArrayPtr makeDense(mxClassID target, std::size_t m, std::size_t n, bool complex);

}  // namespace vornalek::cli

#endif
