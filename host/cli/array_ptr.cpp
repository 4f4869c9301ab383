// Owning handle of an array made through libmx.
#include "host/cli/array_ptr.h"

#include <new>

namespace vornalek::cli {

void ArrayDeleter::operator()(mxArray* a) const noexcept { mxDestroyArray(a); }

ArrayPtr owned(mxArray* a) {
    if (a == nullptr) throw std::bad_alloc();
    return ArrayPtr(a);
}

}  // namespace vornalek::cli
