// SPDX-License-Identifier: MIT
// The rows of a bracket as they are read: numbers as typed and ranges by
// their bounds, then the double matrix they make, its elements written
// once, straight into the array.
//
#ifndef VORNALEK_LITERAL_LITERAL_MATRIX_H
#define VORNALEK_LITERAL_LITERAL_MATRIX_H

#include <cstddef>
#include <vector>

#include "host/common/array_ptr.h"
#include "host/literal/literal_arithmetic.h"
#include "host/literal/literal_builders.h"

namespace vornalek::cli {

// A range alone: a 1-by-count double row.
ArrayPtr makeRangeRow(const Range& r);

class MatrixRows {
public:
    // Appends to the current row.
    void addNumber(Complex v);
    void addRange(const Range& r);

    // Ends the current row. A row without elements is dropped; false when
    // the row's number of elements differs from the first row's.
    bool endRow();

    // Elements of the current row, of the first row ended, and of all rows
    // with the current one.
    std::size_t rowElements() const { return rowElements_; }
    std::size_t columns() const { return columns_; }
    std::size_t elements() const { return elements_; }
    // Bytes of data per element: complex ones take two doubles.
    std::size_t elementBytes() const { return complex_ ? 2 * sizeof(double) : sizeof(double); }

    // The matrix, once every row is ended. With no elements it has as many
    // rows as held empty ranges only ([1:0; 1:0] is 2-by-0).
    ArrayPtr make() const;

private:
    // A range, written before numbers_[numbersBefore].
    struct PlacedRange {
        Range range;
        std::size_t numbersBefore;
    };
    // Where a row's numbers and ranges end.
    struct RowEnd {
        std::size_t numbers;
        std::size_t ranges;
    };

    std::vector<Complex> numbers_;
    std::vector<PlacedRange> ranges_;  // of at least one element
    std::vector<RowEnd> rowEnds_;      // of the rows kept
    std::size_t rowElements_ = 0;
    std::size_t columns_ = 0;
    std::size_t elements_ = 0;
    std::size_t emptyRangeRows_ = 0;
    bool rowHasRange_ = false;
    bool complex_ = false;
};

}  // namespace vornalek::cli

#endif
