// SPDX-License-Identifier: MIT
// Reading arrays back in the literal tests: the elements of any numeric,
// logical or char array as doubles in column order (sparse arrays expanded
// to full), and exact comparison of doubles (NaN equals NaN, -0 differs
// from 0).
#ifndef VORNALEK_TESTS_LITERAL_ARRAY_READING_H
#define VORNALEK_TESTS_LITERAL_ARRAY_READING_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/include/mx_api.h"

namespace vornalek::test {

// Stored element i of a raw data block of class `id`, as a double.
inline double elementAt(mxClassID id, const void* data, std::size_t i) {
    switch (id) {
    case mxDOUBLE_CLASS: return static_cast<const double*>(data)[i];
    case mxSINGLE_CLASS: return static_cast<const float*>(data)[i];
    case mxINT8_CLASS: return static_cast<const std::int8_t*>(data)[i];
    case mxUINT8_CLASS: return static_cast<const std::uint8_t*>(data)[i];
    case mxINT16_CLASS: return static_cast<const std::int16_t*>(data)[i];
    case mxUINT16_CLASS: return static_cast<const std::uint16_t*>(data)[i];
    case mxINT32_CLASS: return static_cast<const std::int32_t*>(data)[i];
    case mxUINT32_CLASS: return static_cast<const std::uint32_t*>(data)[i];
    case mxINT64_CLASS: return static_cast<double>(static_cast<const std::int64_t*>(data)[i]);
    case mxUINT64_CLASS: return static_cast<double>(static_cast<const std::uint64_t*>(data)[i]);
    case mxLOGICAL_CLASS: return static_cast<const mxLogical*>(data)[i] ? 1.0 : 0.0;
    case mxCHAR_CLASS: return static_cast<const mxChar*>(data)[i];
    default: return std::nan("");
    }
}

// All m*n elements of the real (imag false) or imaginary part, column order.
inline std::vector<double> elementsOf(const mxArray* a, bool imag = false) {
    mxClassID id = mxGetClassID(a);
    const void* data = imag ? mxGetImagData(a) : mxGetData(a);
    std::size_t m = mxGetM(a);
    std::size_t n = mxGetN(a);
    std::vector<double> out(m * n, 0.0);
    if (data == nullptr) return out;
    if (mxIsSparse(a)) {
        const mwIndex* ir = mxGetIr(a);
        const mwIndex* jc = mxGetJc(a);
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t k = jc[j]; k < jc[j + 1]; ++k)
                out[ir[k] + j * m] = elementAt(id, data, k);
        }
    } else {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = elementAt(id, data, i);
    }
    return out;
}

inline bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// "[1, -0, NaN]" for failure messages.
inline std::string listText(const std::vector<double>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0) out += ", ";
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v[i]);
        out += buf;
    }
    return out + "]";
}

inline bool sameDoubles(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameDouble(a[i], b[i])) return false;
    }
    return true;
}

}  // namespace vornalek::test

#endif
