// SPDX-License-Identifier: MIT
// Scalar arithmetic of literals as the dialog language does it on IEEE
// doubles: + - * / ^ on real and complex numbers, and the elements of a
// range a:s:b.
#ifndef VORNALEK_LITERAL_LITERAL_ARITHMETIC_H
#define VORNALEK_LITERAL_LITERAL_ARITHMETIC_H

#include <cstddef>
#include <optional>
#include <vector>

#include "host/literal/literal_builders.h"

namespace vornalek::cli {

enum class Operator { Add, Subtract, Multiply, Divide, Power };

// a op b. A number whose imaginary part is zero is real, and real operands
// give real results, except a negative base to a fractional power, which
// is complex (as in the dialog language).
Complex apply(Operator op, Complex a, Complex b);

Complex negate(Complex a);

// The number of elements of base:increment:limit (finite, real), with the
// dialog language's tolerance of a few units in the last place at the
// limit; nullopt when it exceeds `most`.
std::optional<std::size_t> rangeCount(double base, double increment, double limit,
                                      std::size_t most);

// The elements of base:increment:limit, `count` of them as rangeCount
// gives: base + k * increment, the last one never past the limit.
std::vector<Complex> rangeElements(double base, double increment, double limit, std::size_t count);

}  // namespace vornalek::cli

#endif
