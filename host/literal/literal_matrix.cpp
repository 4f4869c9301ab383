// The rows of a bracket and the matrix they make.
//
// SPDX-License-Identifier: MIT
#include "host/literal/literal_matrix.h"

namespace vornalek::cli {

// Collects the rows of a bracket, then fills one matrix from them. addNumber and addRange append
// to two separate lists, and endRow marks in rowEnds_ how far both have grown. make() replays the
// lists up to those marks, so elements added after the last endRow are not written.
ArrayPtr makeRangeRow(const Range& r) {
    ArrayPtr out = owned(mxCreateDoubleMatrix(1, r.count, mxREAL));
    writeRange(r, mxGetPr(out.get()), 1);
    return out;
}

void MatrixRows::addNumber(Complex v) {
    numbers_.push_back(v);
    complex_ = complex_ || v.im != 0.0;
    ++rowElements_;
    ++elements_;
}

void MatrixRows::addRange(const Range& r) {
    rowHasRange_ = true;
    if (r.count == 0) return;
    // The count of numbers so far fixes the range's place: in [1 2:4 5] it is 1.
    ranges_.push_back({r, numbers_.size()});
    rowElements_ += r.count;
    elements_ += r.count;
}

bool MatrixRows::endRow() {
    const bool hadRange = rowHasRange_;
    const std::size_t n = rowElements_;
    rowHasRange_ = false;
    rowElements_ = 0;
    if (n == 0) {
        if (hadRange) ++emptyRangeRows_;
        return true;
    }
    if (rowEnds_.empty()) columns_ = n;
    rowEnds_.push_back({numbers_.size(), ranges_.size()});
    // The row is recorded even on a mismatch, yet make() relies on every row having columns_
    // elements.
    return n == columns_;
}

ArrayPtr MatrixRows::make() const {
    const std::size_t m = rowEnds_.empty() ? emptyRangeRows_ : rowEnds_.size();
    ArrayPtr out = owned(mxCreateDoubleMatrix(m, columns_, complex_ ? mxCOMPLEX : mxREAL));
    double* re = mxGetPr(out.get());
    double* im = complex_ ? mxGetPi(out.get()) : nullptr;
    std::size_t number = 0;
    std::size_t range = 0;
    for (std::size_t r = 0; r < rowEnds_.size(); ++r) {
        const RowEnd& end = rowEnds_[r];
        std::size_t c = 0;
        for (;;) {
            // Adjacent ranges share one position, hence the loop. Running it before the break also
            // writes ranges that follow the row's last number.
            while (range < end.ranges && ranges_[range].numbersBefore == number) {
                const Range& g = ranges_[range].range;
                writeRange(g, re + r + c * m, m);
                c += g.count;
                ++range;
            }
            if (number == end.numbers) break;
            re[r + c * m] = numbers_[number].re;
            if (im != nullptr) im[r + c * m] = numbers_[number].im;
            ++c;
            ++number;
        }
    }
    return out;
}

}  // namespace vornalek::cli
