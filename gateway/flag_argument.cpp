// SPDX-License-Identifier: MIT
// Reading the FLAG argument of a sizes call. A FLAG of any numeric class has
// its one element read in its own class; nothing beyond it is read.
#include "gateway/flag_argument.h"

#include <cstdint>
#include <cstring>

namespace {

// The one stored element of a 1-by-1 sparse double, or 0 when none is stored.
bool sparseFlagValue(const mxArray* flag, double* value) {
    const mwIndex* jc = mxGetJc(flag);
    if (!jc) return false;
    if (jc[1] == jc[0]) {
        *value = 0.0;
        return true;
    }
    const double* pr = mxGetPr(flag);
    if (!pr) return false;
    *value = pr[jc[0]];
    return true;
}

// Copies the one element of type T out of data and widens it to a double.
template <class T>
bool widen(const void* data, size_t elementSize, double* value) {
    if (elementSize != sizeof(T)) return false;
    T element;
    std::memcpy(&element, data, sizeof element);
    *value = static_cast<double>(element);
    return true;
}

bool classIs(const char* name, const char* expected) { return std::strcmp(name, expected) == 0; }

}  // namespace

bool flagIsOneRealNumber(const mxArray* flag) {
    return mxGetM(flag) == 1 && mxGetN(flag) == 1 && !mxIsComplex(flag) && mxIsNumeric(flag);
}

bool flagValue(const mxArray* flag, double* value) {
    if (mxIsDouble(flag)) {
        if (mxIsSparse(flag)) return sparseFlagValue(flag, value);
        const double* pr = mxGetPr(flag);
        if (!pr) return false;
        *value = pr[0];
        return true;
    }
    const char* name = mxGetClassName(flag);
    const void* data = mxGetData(flag);
    if (!name || !data) return false;
    const size_t size = arrayCount(mxGetElementSize(flag));
    if (classIs(name, "single")) return widen<float>(data, size, value);
    if (classIs(name, "int8")) return widen<int8_t>(data, size, value);
    if (classIs(name, "uint8")) return widen<uint8_t>(data, size, value);
    if (classIs(name, "int16")) return widen<int16_t>(data, size, value);
    if (classIs(name, "uint16")) return widen<uint16_t>(data, size, value);
    if (classIs(name, "int32")) return widen<int32_t>(data, size, value);
    if (classIs(name, "uint32")) return widen<uint32_t>(data, size, value);
    if (classIs(name, "int64")) return widen<int64_t>(data, size, value);
    if (classIs(name, "uint64")) return widen<uint64_t>(data, size, value);
    return false;
}
