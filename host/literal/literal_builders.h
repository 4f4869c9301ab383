// SPDX-License-Identifier: MIT
// The arrays that the literal language builds from parts: numbers, text,
// zeros/ones, complex(re, im) and sparse(...); brackets and ranges are
// built by literal_matrix.h.
#ifndef VORNALEK_LITERAL_LITERAL_BUILDERS_H
#define VORNALEK_LITERAL_LITERAL_BUILDERS_H

#include <cstddef>
#include <string>

#include "host/common/array_ptr.h"

namespace vornalek::cli {

// Largest dimension, and largest data block in bytes, that a literal makes.
inline constexpr std::size_t kMaxDimension = 2147483647;
inline constexpr std::size_t kMaxBytes = 2147483647;
// Most bytes of data that the arrays made while reading one literal may
// hold together, the arrays made only to be converted included.
inline constexpr std::size_t kMaxLiteralBytes = 2147483647;

// Bytes of data that `a` holds itself (elements, sparse indices, cell
// slots), not counting the arrays that it holds.
std::size_t dataBytes(const mxArray* a);

// Refuses (LiteralError at `column`) an array of m*n elements of
// `elementBytes` each whose data would exceed kMaxBytes.
void checkArrayBytes(std::size_t m, std::size_t n, std::size_t elementBytes, std::size_t column);

// A dimension argument (zeros(m, n), sparse(m, n)): a real scalar of a
// numeric or logical class holding a whole number from 0 to kMaxDimension.
std::size_t sizeArgument(const mxArray* a, std::size_t column);

// A number of a literal, real when im is zero.
struct Complex {
    double re = 0.0;
    double im = 0.0;
};

// A 1x1 double, complex when the imaginary part is not zero.
ArrayPtr makeScalar(Complex v);
ArrayPtr makeLogicalScalar(bool v);

// A char row of UTF-16 code units; empty text is 0-by-0.
ArrayPtr makeText(const std::u16string& units);

// An m-by-n real double array of `value` (zeros, ones); `column` is where
// a too large array is reported.
ArrayPtr makeFilled(std::size_t m, std::size_t n, double value, std::size_t column);

// complex(re) and complex(re, im): real double arrays of one size, or one
// of them a scalar. `im` may be null; the columns are the arguments'.
ArrayPtr makeComplex(const mxArray* re, std::size_t reColumn, const mxArray* im,
                     std::size_t imColumn);

// sparse(x) of a double or logical matrix.
ArrayPtr makeSparse(const mxArray* full, std::size_t column);

// sparse(m, n): an all-zero m-by-n sparse double; n at most kMaxDimension.
ArrayPtr makeEmptySparse(std::size_t m, std::size_t n, std::size_t column);

}  // namespace vornalek::cli

#endif
