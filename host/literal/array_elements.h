// SPDX-License-Identifier: MIT
// Typed access to the elements of an array of any class that holds raw
// data (numeric, logical, char): dispatch from a class id to its C++
// element type, and the element pointers of dense and sparse arrays.
#ifndef VORNALEK_LITERAL_ARRAY_ELEMENTS_H
#define VORNALEK_LITERAL_ARRAY_ELEMENTS_H

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "host/include/mx_api.h"

namespace vornalek::cli {

template <class T>
struct ElementTag {
    using type = T;
};

// True for the classes whose arrays hold raw elements.
inline bool holdsElements(mxClassID id) {
    switch (id) {
    case mxDOUBLE_CLASS:
    case mxSINGLE_CLASS:
    case mxINT8_CLASS:
    case mxUINT8_CLASS:
    case mxINT16_CLASS:
    case mxUINT16_CLASS:
    case mxINT32_CLASS:
    case mxUINT32_CLASS:
    case mxINT64_CLASS:
    case mxUINT64_CLASS:
    case mxLOGICAL_CLASS:
    case mxCHAR_CLASS: return true;
    default: return false;
    }
}

// Calls f(ElementTag<T>{}) with the element type T of class `id`, which
// must hold raw elements.
template <class F>
decltype(auto) visitElementType(mxClassID id, F&& f) {
    switch (id) {
    case mxDOUBLE_CLASS: return f(ElementTag<double>{});
    case mxSINGLE_CLASS: return f(ElementTag<float>{});
    case mxINT8_CLASS: return f(ElementTag<std::int8_t>{});
    case mxUINT8_CLASS: return f(ElementTag<std::uint8_t>{});
    case mxINT16_CLASS: return f(ElementTag<std::int16_t>{});
    case mxUINT16_CLASS: return f(ElementTag<std::uint16_t>{});
    case mxINT32_CLASS: return f(ElementTag<std::int32_t>{});
    case mxUINT32_CLASS: return f(ElementTag<std::uint32_t>{});
    case mxINT64_CLASS: return f(ElementTag<std::int64_t>{});
    case mxUINT64_CLASS: return f(ElementTag<std::uint64_t>{});
    case mxLOGICAL_CLASS: return f(ElementTag<mxLogical>{});
    case mxCHAR_CLASS: return f(ElementTag<mxChar>{});
    default: throw std::logic_error("array class without raw elements");
    }
}

template <class T>
T* realElements(const mxArray* a) {
    return static_cast<T*>(mxGetData(a));
}

template <class T>
T* imagElements(const mxArray* a) {
    return static_cast<T*>(mxGetImagData(a));
}

// Number of stored elements: every element of a dense array, the stored
// entries of a sparse one.
inline std::size_t storedCount(const mxArray* a) {
    if (mxIsSparse(a)) return static_cast<std::size_t>(mxGetJc(a)[arrayCount(mxGetN(a))]);
    return arrayCount(mxGetNumberOfElements(a));
}

}  // namespace vornalek::cli

#endif
