// SPDX-License-Identifier: MIT
// Decimal number text as the test bench reads it, independent of the
// process locale: the literal lexer and the input-file readers share it.
// Printing numbers: host/common/double_text.h.
#ifndef VORNALEK_LITERAL_NUMBER_TEXT_H
#define VORNALEK_LITERAL_NUMBER_TEXT_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vornalek::cli {

// Length of the unsigned decimal number at the start of `text`: digits with
// an optional fraction (`12`, `1.5`, `.5`, `1.`) and an optional exponent
// (`e-3`, `E+7`). Returns 0 when `text` does not start with one. When the
// mantissa is followed by an exponent marker without digits, `badExponent`
// is set to the offset where the exponent digits were expected.
std::size_t scanDecimal(std::string_view text, std::optional<std::size_t>* badExponent = nullptr);

// Value of an unsigned decimal number as scanned by scanDecimal, rounded to
// nearest; too large a value gives Inf and too small a value gives 0.
double decimalValue(std::string_view number);

// A whole field of an input file: optional sign, then a decimal number or,
// in any letter case, `inf`, `infinity` or `nan`. Nothing else may follow.
std::optional<double> parseNumberField(std::string_view field);

}  // namespace vornalek::cli

#endif
