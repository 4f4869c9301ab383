// SPDX-License-Identifier: MIT
// The arrays that the literal language builds from parts.
#include "host/literal/literal_builders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/common/element_convert.h"
#include "host/literal/array_elements.h"
#include "host/literal/literal_error.h"

namespace vornalek::cli {
namespace {

// Creates the arrays for numbers, text, fills, complex pairs and sparse matrices, and checks the
// sizes they are given. Each maker returns an owning ArrayPtr, and where it refuses an argument it
// throws LiteralError at the caller's column before allocating its result. makeFilled and
// makeEmptySparse call checkArrayBytes themselves, while makeComplex and makeSparse take their
// size from arrays that already exist.
std::string sizeText(const mxArray* a) {
    return std::to_string(mxGetM(a)) + "x" + std::to_string(mxGetN(a));
}

bool isScalar(const mxArray* a) { return mxGetM(a) == 1 && mxGetN(a) == 1; }

// Passing both tests means that mxGetPr points to m * n doubles, which elementOrScalar relies on
// when it indexes them.
void requireRealFullDouble(const mxArray* a, std::size_t column) {
    if (!mxIsDouble(a) || mxIsComplex(a)) throw LiteralError(column, "a real double array");
    if (mxIsSparse(a)) throw LiteralError(column, "a full array");
}

// Element i of a real dense double array, or its only element when it is
// a scalar.
double elementOrScalar(const mxArray* a, std::size_t i) {
    const double* values = mxGetPr(a);
    return isScalar(a) ? values[0] : values[i];
}

}  // namespace

// Divides instead of multiplying, so a huge m * n cannot wrap around and pass. For doubles the
// limit is 2147483647 / 8 = 268435455 elements: with m = 20000, n may be 13421 but not 13422. A
// zero dimension fits whatever the other is, and skipping it avoids dividing by zero. elementBytes
// must not be zero.
void checkArrayBytes(std::size_t m, std::size_t n, std::size_t elementBytes, std::size_t column) {
    bool fits = true;
    if (m != 0 && n != 0) {
        std::size_t limit = kMaxBytes / elementBytes;
        fits = m <= limit && n <= limit / m;
    }
    if (!fits) {
        throw LiteralError(column, "an array of at most " + std::to_string(kMaxBytes) + " bytes");
    }
}

std::size_t dataBytes(const mxArray* a) {
    const std::size_t width = mxGetElementSize(a) * (mxIsComplex(a) ? 2 : 1);
    if (!mxIsSparse(a)) return mxGetNumberOfElements(a) * width;
    // The last column index entry is the number of elements in use, so spare capacity is not
    // counted. With 8-byte indices, a real double matrix of 3 columns and 5 stored elements comes
    // to 5 * 8 + (5 + 3 + 1) * 8 = 112 bytes.
    const std::size_t stored = mxGetJc(a)[mxGetN(a)];
    return stored * width + (stored + mxGetN(a) + 1) * sizeof(mwIndex);
}

std::size_t sizeArgument(const mxArray* a, std::size_t column) {
    const char* expected = "a non-negative whole number";
    mxClassID id = mxGetClassID(a);
    // These tests must precede the read of element 0: an empty array has none, and a 1x1 sparse
    // zero may store none.
    if (id == mxCHAR_CLASS || !holdsElements(id) || !isScalar(a) || mxIsComplex(a) ||
        mxIsSparse(a)) {
        throw LiteralError(column, expected);
    }
    double v = visitElementType(id, [&](auto tag) {
        using T = typename decltype(tag)::type;
        return convertElement<double>(realElements<T>(a)[0]);
    });
    // The negated comparison also refuses NaN. Infinity needs its own test because it equals its
    // own floor.
    if (!(v >= 0) || std::isinf(v) || std::floor(v) != v) throw LiteralError(column, expected);
    // Must come before the cast, since converting a double that size_t cannot hold is undefined.
    if (v > static_cast<double>(kMaxDimension)) {
        throw LiteralError(column, "a size of at most " + std::to_string(kMaxDimension));
    }
    return static_cast<std::size_t>(v);
}

ArrayPtr makeScalar(Complex v) {
    // A NaN imaginary part differs from zero and gives a complex scalar; -0 does not.
    const bool complex = v.im != 0.0;
    ArrayPtr out = owned(mxCreateDoubleMatrix(1, 1, complex ? mxCOMPLEX : mxREAL));
    mxGetPr(out.get())[0] = v.re;
    if (complex) mxGetPi(out.get())[0] = v.im;
    return out;
}

ArrayPtr makeLogicalScalar(bool v) { return owned(mxCreateLogicalScalar(v)); }

ArrayPtr makeText(const std::u16string& units) {
    const mwSize dims[2] = {units.empty() ? 0u : 1u, units.size()};
    ArrayPtr out = owned(mxCreateCharArray(2, dims));
    std::copy(units.begin(), units.end(), mxGetChars(out.get()));
    return out;
}

ArrayPtr makeFilled(std::size_t m, std::size_t n, double value, std::size_t column) {
    // Once this passes, the product m * n used for the fill cannot overflow.
    checkArrayBytes(m, n, sizeof(double), column);
    ArrayPtr out = owned(mxCreateDoubleMatrix(m, n, mxREAL));
    // New arrays come zero-filled: zeros touches none of its memory.
    if (value != 0.0) std::fill_n(mxGetPr(out.get()), m * n, value);
    return out;
}

ArrayPtr makeComplex(const mxArray* re, std::size_t reColumn, const mxArray* im,
                     std::size_t imColumn) {
    requireRealFullDouble(re, reColumn);
    std::size_t m = mxGetM(re);
    std::size_t n = mxGetN(re);
    if (im != nullptr) {
        requireRealFullDouble(im, imColumn);
        bool sameSize = mxGetM(im) == m && mxGetN(im) == n;
        // The result has the size of `re`, unless `re` is the scalar and `im` is not: 5 with a 2x3
        // array gives 2x3.
        if (!sameSize && !isScalar(im)) {
            if (!isScalar(re)) {
                throw LiteralError(imColumn, "a 1x1 or " + sizeText(re) + " array");
            }
            m = mxGetM(im);
            n = mxGetN(im);
        }
    }
    // Complex even when every imaginary part is zero, unlike makeScalar.
    ArrayPtr out = owned(mxCreateDoubleMatrix(m, n, mxCOMPLEX));
    double* outRe = mxGetPr(out.get());
    double* outIm = mxGetPi(out.get());
    std::size_t count = m * n;
    for (std::size_t i = 0; i < count; ++i) {
        outRe[i] = elementOrScalar(re, i);
        outIm[i] = im != nullptr ? elementOrScalar(im, i) : 0.0;
    }
    return out;
}

ArrayPtr makeSparse(const mxArray* full, std::size_t column) {
    bool logical = mxIsLogical(full);
    if (!logical && !mxIsDouble(full)) throw LiteralError(column, "a double or logical array");
    // Copied, so that the caller owns the result here too.
    if (mxIsSparse(full)) return owned(mxDuplicateArray(full));
    std::size_t m = mxGetM(full);
    std::size_t n = mxGetN(full);
    bool complex = mxIsComplex(full);
    std::size_t count = m * n;
    const double* re = logical ? nullptr : mxGetPr(full);
    const double* im = complex ? mxGetPi(full) : nullptr;
    const mxLogical* flags = logical ? mxGetLogicals(full) : nullptr;
    // NaN counts as nonzero, and a complex element is stored when either part is nonzero, so 0 +
    // 3i is kept.
    auto nonzero = [&](std::size_t i) {
        if (logical) return flags[i];
        return re[i] != 0.0 || (im != nullptr && im[i] != 0.0);
    };
    std::size_t nnz = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (nonzero(i)) ++nnz;
    }
    // At least one slot is requested, even for an all-zero matrix.
    std::size_t nzmax = std::max<std::size_t>(nnz, 1);
    ArrayPtr out = owned(logical ? mxCreateSparseLogicalMatrix(m, n, nzmax)
                                 : mxCreateSparse(m, n, nzmax, complex ? mxCOMPLEX : mxREAL));
    mwIndex* ir = mxGetIr(out.get());
    mwIndex* jc = mxGetJc(out.get());
    std::size_t k = 0;
    // Going down each column in turn keeps the row indices rising within a column, as sparse
    // storage requires. For [0 5; 7 0] this gives ir = {1, 0} and jc = {0, 1, 2}.
    for (std::size_t j = 0; j < n; ++j) {
        jc[j] = k;
        for (std::size_t r = 0; r < m; ++r) {
            std::size_t i = r + j * m;
            if (!nonzero(i)) continue;
            ir[k] = r;
            if (logical) {
                mxGetLogicals(out.get())[k] = true;
            } else {
                mxGetPr(out.get())[k] = re[i];
                if (complex) mxGetPi(out.get())[k] = im[i];
            }
            ++k;
        }
    }
    jc[n] = k;
    return out;
}

ArrayPtr makeEmptySparse(std::size_t m, std::size_t n, std::size_t column) {
    checkArrayBytes(1, n + 1, sizeof(mwIndex), column);  // its column index
    return owned(mxCreateSparse(m, n, 1, mxREAL));
}

}  // namespace vornalek::cli
