// SPDX-License-Identifier: MIT
// The class functions: the checks made before converting, then the
// element-wise conversion of real and imaginary parts.
#include "host/literal/literal_classes.h"

#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

#include "host/common/element_convert.h"
#include "host/literal/array_elements.h"
#include "host/literal/literal_error.h"

namespace vornalek::cli {
namespace {

// Converts an array to another element class in two stages. convertClass first refuses sources
// that the target cannot take; the copying steps rely on that and test nothing themselves. A
// sparse source then goes to convertSparse, which rebuilds its index arrays, and a dense one to
// makeDense and copyConverted, which runs again for the imaginary part if there is one. Element
// types are known only at run time, so visitElementType hands a type tag to a generic lambda, and
// the loops inside work on typed pointers.
struct NamedClass {
    std::string_view name;
    mxClassID id;
};

constexpr std::array<NamedClass, 12> kClassFunctions{{
    {"double", mxDOUBLE_CLASS},
    {"single", mxSINGLE_CLASS},
    {"int8", mxINT8_CLASS},
    {"uint8", mxUINT8_CLASS},
    {"int16", mxINT16_CLASS},
    {"uint16", mxUINT16_CLASS},
    {"int32", mxINT32_CLASS},
    {"uint32", mxUINT32_CLASS},
    {"int64", mxINT64_CLASS},
    {"uint64", mxUINT64_CLASS},
    {"logical", mxLOGICAL_CLASS},
    {"char", mxCHAR_CLASS},
}};

// True when any stored element of `a` satisfies pred (real parts only).
template <class Pred>
bool anyElement(const mxArray* a, Pred pred) {
    return visitElementType(mxGetClassID(a), [&](auto tag) {
        using T = typename decltype(tag)::type;
        const T* values = realElements<T>(a);
        // For a sparse array only the stored elements are visited. The zeros left out could not
        // matter to the callers, as zero is not NaN and sparse sources never reach the code unit
        // test.
        std::size_t count = storedCount(a);
        for (std::size_t i = 0; i < count; ++i) {
            if (pred(values[i])) return true;
        }
        return false;
    });
}

template <class T>
bool isNaN(T v) {
    // Only floating-point types can hold NaN. For the others the std::isnan branch is discarded at
    // compile time.
    if constexpr (std::is_floating_point_v<T>) {
        return std::isnan(v);
    } else {
        return false;
    }
}

// True when v is not a whole number from 0 to 65535.
template <class T>
bool isNotCodeUnit(T v) {
    if constexpr (std::is_floating_point_v<T>) {
        // Written as a negated conjunction so that NaN, which fails every comparison, is reported
        // as not a code unit. 65.5 fails the floor test, while -0.0 passes.
        return !(v >= 0 && v <= 65535 && std::floor(v) == v);
    } else if constexpr (std::is_signed_v<T>) {
        // Widening to 64 bits keeps 65535 representable in the comparison even when T is an 8-bit
        // or 16-bit type.
        return v < 0 || static_cast<std::int64_t>(v) > 65535;
    } else {
        return static_cast<std::uint64_t>(v) > 65535;
    }
}

// Converts `count` elements of class fromClass into elements of toClass.
void copyConverted(mxClassID fromClass, const void* from, mxClassID toClass, void* to,
                   std::size_t count) {
    // The nested visits fix both types before the loop starts, so the class is not looked up per
    // element. Both blocks must hold at least `count` elements.
    visitElementType(fromClass, [&](auto fromTag) {
        using S = typename decltype(fromTag)::type;
        visitElementType(toClass, [&](auto toTag) {
            using D = typename decltype(toTag)::type;
            const S* src = static_cast<const S*>(from);
            D* dst = static_cast<D*>(to);
            for (std::size_t i = 0; i < count; ++i) dst[i] = convertElement<D>(src[i]);
        });
    });
}

// A sparse array (double or logical) made sparse double or sparse logical;
// entries that are zero are dropped.
ArrayPtr convertSparse(const mxArray* src, mxClassID target) {
    std::size_t m = mxGetM(src);
    std::size_t n = mxGetN(src);
    std::size_t nnz = storedCount(src);
    // Only a double result has an imaginary part; convertClass has already refused complex sources
    // for logical.
    bool complex = mxIsComplex(src) && target == mxDOUBLE_CLASS;
    // Room for every stored element of the source, so `kept` cannot run past the end however few
    // are dropped. An empty source still asks for one slot.
    std::size_t nzmax = nnz > 0 ? nnz : 1;
    ArrayPtr out = owned(target == mxLOGICAL_CLASS
                             ? mxCreateSparseLogicalMatrix(m, n, nzmax)
                             : mxCreateSparse(m, n, nzmax, complex ? mxCOMPLEX : mxREAL));
    const mwIndex* ir = mxGetIr(src);
    const mwIndex* jc = mxGetJc(src);
    mwIndex* outIr = mxGetIr(out.get());
    mwIndex* outJc = mxGetJc(out.get());
    std::size_t kept = 0;
    visitElementType(mxGetClassID(src), [&](auto fromTag) {
        using S = typename decltype(fromTag)::type;
        const S* re = realElements<S>(src);
        const S* im = complex ? imagElements<S>(src) : nullptr;
        for (std::size_t j = 0; j < n; ++j) {
            outJc[j] = kept;
            for (std::size_t k = jc[j]; k < jc[j + 1]; ++k) {
                // Sparse storage may hold explicit zeros. If a column stores 4, 0 and 9 at rows 0,
                // 2 and 5, the zero is skipped and the output gets rows {0, 5} with column bounds
                // {0, 2}. Entries keep their order, so row indices stay sorted.
                bool nonzero = re[k] != S{0} || (im != nullptr && im[k] != S{0});
                if (!nonzero) continue;
                outIr[kept] = ir[k];
                if (target == mxLOGICAL_CLASS) {
                    realElements<mxLogical>(out.get())[kept] = true;
                } else {
                    realElements<double>(out.get())[kept] = convertElement<double>(re[k]);
                    if (im != nullptr) {
                        imagElements<double>(out.get())[kept] = convertElement<double>(im[k]);
                    }
                }
                ++kept;
            }
        }
        // The closing bound equals the number of elements kept, and readers of the array take its
        // stored count from here.
        outJc[n] = kept;
    });
    return out;
}

}  // namespace

std::optional<mxClassID> classFunction(std::string_view name) {
    // An exact, case-sensitive match: "Double" names no class function.
    for (const NamedClass& c : kClassFunctions) {
        if (c.name == name) return c.id;
    }
    return std::nullopt;
}

ArrayPtr makeDense(mxClassID target, std::size_t m, std::size_t n, bool complex) {
    // `complex` has no effect for logical and char, which have no imaginary part; convertClass
    // throws before it could ask for one.
    if (target == mxLOGICAL_CLASS) return owned(mxCreateLogicalMatrix(m, n));
    if (target == mxCHAR_CLASS) {
        const mwSize dims[2] = {m, n};
        return owned(mxCreateCharArray(2, dims));
    }
    return owned(mxCreateNumericMatrix(m, n, target, complex ? mxCOMPLEX : mxREAL));
}

ArrayPtr convertClass(const mxArray* src, mxClassID target, std::size_t column) {
    mxClassID from = mxGetClassID(src);
    if (!holdsElements(from)) throw LiteralError(column, "a numeric, logical or char array");
    bool complex = mxIsComplex(src);
    bool sparse = mxIsSparse(src);
    if (target == mxLOGICAL_CLASS) {
        if (from == mxCHAR_CLASS) throw LiteralError(column, "a numeric or logical array");
        // Has to be refused here, as anyElement looks at real parts only and a NaN in the
        // imaginary part would go unseen.
        if (complex) throw LiteralError(column, "a real array");
        if (anyElement(src, [](auto v) { return isNaN(v); })) {
            throw LiteralError(column, "an array without NaN");
        }
    } else if (target == mxCHAR_CLASS) {
        if (complex) throw LiteralError(column, "a real array");
        if (sparse) throw LiteralError(column, "a full array");
        if (anyElement(src, [](auto v) { return isNotCodeUnit(v); })) {
            throw LiteralError(column, "whole numbers from 0 to 65535");
        }
    } else if (sparse && target != mxDOUBLE_CLASS) {
        throw LiteralError(column, "a full array");
    }
    // A sparse source that gets this far has target double or logical, the two classes that
    // convertSparse can create.
    if (sparse) return convertSparse(src, target);

    // mxGetN multiplies together all dimensions after the first, so the new array has exactly as
    // many elements as the source.
    ArrayPtr out = makeDense(target, mxGetM(src), mxGetN(src), complex);
    std::size_t count = mxGetNumberOfElements(src);
    copyConverted(from, mxGetData(src), target, mxGetData(out.get()), count);
    if (complex) copyConverted(from, mxGetImagData(src), target, mxGetImagData(out.get()), count);
    return out;
}

}  // namespace vornalek::cli
