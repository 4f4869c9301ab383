// Owning handle of an array made through libmx, for host-side code that
// builds arrays and may throw before handing them on.
#ifndef VORNALEK_CLI_ARRAY_PTR_H
#define VORNALEK_CLI_ARRAY_PTR_H

#include <memory>

#include "host/include/mx_api.h"

namespace vornalek::cli {

struct ArrayDeleter {
    void operator()(mxArray* a) const noexcept;  // mxDestroyArray
};

using ArrayPtr = std::unique_ptr<mxArray, ArrayDeleter>;

// Takes ownership of a newly made array; a null result of an mxCreate*
// function (out of memory) becomes std::bad_alloc.
ArrayPtr owned(mxArray* a);

}  // namespace vornalek::cli

#endif
