// SPDX-License-Identifier: MIT
// Scalar arithmetic of literals as the dialog language does it on IEEE
// doubles: + - * / ^ on real and complex numbers, and the ranges a:s:b.
#ifndef VORNALEK_LITERAL_LITERAL_ARITHMETIC_H
#define VORNALEK_LITERAL_LITERAL_ARITHMETIC_H

#include <cstddef>
#include <optional>

#include "host/literal/literal_builders.h"

namespace vornalek::cli {

enum class Operator { Add, Subtract, Multiply, Divide, Power };

// a op b. A number whose imaginary part is zero is real, and real operands
// give real results, except a negative base to a power that is not a whole
// number from -2147483648 to 2147483647 (a fraction, a larger number, Inf
// or NaN), which is complex (as in the dialog language).
Complex apply(Operator op, Complex a, Complex b);

Complex negate(Complex a);

// A range base:increment:limit by its bounds: `count` elements, the first
// `base`, the last `last`, and element k in between base + k * increment.
struct Range {
    double base = 0.0;
    double increment = 1.0;
    double last = 0.0;
    std::size_t count = 0;
};

// The range base:increment:limit (finite, real bounds) by the dialog
// language's rule; nullopt when it has more than `most` elements.
//
// - No element when the increment is zero or points away from the limit,
//   one (the base) when base + increment lies past the limit.
// - Otherwise floor((limit - base + increment) / increment) elements, with
//   a tolerance of 3 eps, relative, for a quotient just below a whole
//   number; then one element less when the element before the last one so
//   counted equals the limit within 3 eps relative (and the last does not),
//   or one more when the one after the last does.
// - The last element is base + (count - 1) * increment, or the limit when
//   that lies at or past it; when base and increment are whole numbers of
//   magnitude at most 2^63 it is rounded to a whole number, halves away
//   from zero (-10:2:-eps ends in -0).
std::optional<Range> rangeOf(double base, double increment, double limit, std::size_t most);

// Writes the elements of `r` to out[0], out[stride], ... out[(count - 1) *
// stride].
void writeRange(const Range& r, double* out, std::size_t stride);

}  // namespace vornalek::cli

#endif
