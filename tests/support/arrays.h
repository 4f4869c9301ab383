// SPDX-License-Identifier: MIT
// Making dialog parameter arrays in tests: a pool that owns the arrays it
// makes and shorthands for the usual shapes.
#ifndef VORNALEK_TESTS_ARRAYS_H
#define VORNALEK_TESTS_ARRAYS_H

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/include/mx_api.h"

namespace vornalek::test {

class ArrayPool {
public:
    ArrayPool() = default;
    ArrayPool(const ArrayPool&) = delete;
    ArrayPool& operator=(const ArrayPool&) = delete;
    ~ArrayPool() {
        for (mxArray* a : arrays_) mxDestroyArray(a);
    }

    // Takes ownership of an array made elsewhere; an array the pool holds
    // already is held once, and a null pointer not at all.
    mxArray* keep(mxArray* a) {
        if (a != nullptr && held_.insert(a).second) arrays_.push_back(a);
        return a;
    }

    // A real double matrix, values in column order.
    mxArray* matrix(std::size_t m, std::size_t n, std::initializer_list<double> values = {}) {
        mxArray* a = keep(mxCreateDoubleMatrix(m, n, mxREAL));
        std::size_t i = 0;
        for (double v : values) mxGetPr(a)[i++] = v;
        return a;
    }
    mxArray* scalar(double v) { return matrix(1, 1, {v}); }
    mxArray* row(std::initializer_list<double> values) { return matrix(1, values.size(), values); }
    mxArray* column(std::initializer_list<double> values) {
        return matrix(values.size(), 1, values);
    }
    mxArray* text(const std::string& s) { return keep(mxCreateString(s.c_str())); }
    // A 1-by-n char array holding exactly these bytes, zero bytes included.
    mxArray* bytes(const std::string& s) {
        const mwSize dims[2] = {1, s.size()};
        mxArray* a = keep(mxCreateCharArray(2, dims));
        mxChar* units = mxGetChars(a);
        for (std::size_t i = 0; i < s.size(); ++i) units[i] = static_cast<unsigned char>(s[i]);
        return a;
    }

    // A 1x1 numeric array of another class holding the bytes of `value`.
    template <class T>
    mxArray* numeric(mxClassID cls, T value) {
        mxArray* a = keep(mxCreateNumericMatrix(1, 1, cls, mxREAL));
        std::memcpy(mxGetData(a), &value, sizeof value);
        return a;
    }
    mxArray* complexScalar(double re, double im) {
        mxArray* a = keep(mxCreateDoubleMatrix(1, 1, mxCOMPLEX));
        mxGetPr(a)[0] = re;
        mxGetPi(a)[0] = im;
        return a;
    }
    mxArray* logical(bool v) { return keep(mxCreateLogicalScalar(v)); }
    mxArray* cell() { return keep(mxCreateCellMatrix(1, 1)); }
    mxArray* sparseScalar(double v) {
        mxArray* a = keep(mxCreateSparse(1, 1, 1, mxREAL));
        mxGetPr(a)[0] = v;
        mxGetIr(a)[0] = 0;
        mxGetJc(a)[0] = 0;
        mxGetJc(a)[1] = 1;
        return a;
    }

private:
    std::vector<mxArray*> arrays_;  // in the order they came, destroyed in it
    std::unordered_set<const mxArray*> held_;
};

}  // namespace vornalek::test

#endif
