// SPDX-License-Identifier: MIT
// Owning handle of an array made through the host's array library, for
// host-side code that builds arrays and may throw before handing them on.
// It builds against our stand-in libmx and against Octave's <mex.h>.
#ifndef VORNALEK_COMMON_ARRAY_PTR_H
#define VORNALEK_COMMON_ARRAY_PTR_H

#include <memory>
#include <new>

#include "host/include/mx_api.h"

namespace vornalek {

struct ArrayDeleter {
    void operator()(mxArray* a) const noexcept { mxDestroyArray(a); }
};

using ArrayPtr = std::unique_ptr<mxArray, ArrayDeleter>;

// Takes ownership of a newly made array; a null result of an mxCreate*
// function (out of memory) becomes std::bad_alloc.
inline ArrayPtr owned(mxArray* a) {
    if (a == nullptr) throw std::bad_alloc();
    return ArrayPtr(a);
}

}  // namespace vornalek

#endif
