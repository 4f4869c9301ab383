// SPDX-License-Identifier: MIT
// The array functions of libmx: making, inspecting, copying and destroying
// arrays of every class (double, single, int8 to uint64, logical, char,
// cell, struct), real and complex, dense and sparse, empty included.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "gateway/host_interface.h"
#include "host/include/mx_api.h"
#include "host/mx/export.h"
#include "host/mx/host_text.h"
#include "host/mx/internal.h"

namespace vornalek::mx {
namespace {

// Implements the array functions over one record that holds class, dimensions and element count,
// with separate heap blocks for real values, imaginary values, sparse indexes and child pointers.
// The internal builders return records that no scope knows yet, and the exported creators register
// them through tracked only once they are complete. Storing an array in a cell or struct
// unregisters it, and from then on destroying the container destroys it as well. A builder that
// fails midway releases its partial record with destroyDeep and returns null.
bool isNumericClass(mxClassID c) { return c >= mxDOUBLE_CLASS && c <= mxUINT64_CLASS; }

// The class of an array, null included; the class tests read it here rather
// than through the exported mxGetClassID, which a call would reach through
// the library's own symbol table.
mxClassID classOf(const mxArray* pa) { return pa == nullptr ? mxUNKNOWN_CLASS : pa->classId; }

// These classes keep their values in pr and pi, while cells and structs use elements instead.
// makeDense and the data getters both rely on this split.
bool hasRawData(mxClassID c) {
    return isNumericClass(c) || c == mxLOGICAL_CLASS || c == mxCHAR_CLASS;
}

// For a struct this is the size of one field reference, not of all the fields of an element. A
// class not listed gives 0.
size_t elementSize(mxClassID c) {
    switch (c) {
    case mxDOUBLE_CLASS: return sizeof(double);
    case mxSINGLE_CLASS: return sizeof(float);
    case mxINT8_CLASS: return 1;
    case mxUINT8_CLASS: return 1;
    case mxINT16_CLASS: return 2;
    case mxUINT16_CLASS: return 2;
    case mxINT32_CLASS: return 4;
    case mxUINT32_CLASS: return 4;
    case mxINT64_CLASS: return 8;
    case mxUINT64_CLASS: return 8;
    case mxLOGICAL_CLASS: return sizeof(mxLogical);
    case mxCHAR_CLASS: return sizeof(mxChar);
    case mxCELL_CLASS: return sizeof(mxArray*);
    case mxSTRUCT_CLASS: return sizeof(mxArray*);
    default: return 0;
    }
}

// a * b into *out; false on overflow.
bool mulSize(size_t a, size_t b, size_t* out) {
    // Dividing first detects the overflow before it happens; b of 0 skips the division and yields
    // 0.
    if (b != 0 && a > SIZE_MAX / b) return false;
    *out = a * b;
    return true;
}

// Zero-filled block of exactly `bytes` bytes; `bytes` must be above 0.
void* zeroed(size_t bytes, bool* ok) {
    // The flag is only ever cleared here, so several allocations can share one. A request for 0
    // bytes may legally return null, which would be mistaken for failure.
    void* p = allocationRefused() ? nullptr : std::calloc(1, bytes);
    if (p == nullptr) *ok = false;
    return p;
}

// Freeing null does nothing, so blocks that an array never had need no special case.
void freeStorage(mxArray* a) {
    std::free(a->pr);
    std::free(a->pi);
    std::free(a->ir);
    std::free(a->jc);
    std::free(a->elements);
    a->pr = a->pi = nullptr;
    a->ir = a->jc = nullptr;
    a->elements = nullptr;
}

// Counts child references, not elements: a 2-by-3 struct array with 4 fields has 24.
size_t elementSlots(const mxArray* a) {
    if (a->classId == mxCELL_CLASS) return a->count;
    if (a->classId == mxSTRUCT_CLASS) return a->count * a->fields.size();
    return 0;
}

void destroyDeep(mxArray* a) {
    // A container whose reference block could not be allocated still has a nonzero slot count, so
    // the pointer is tested first.
    size_t slots = a->elements == nullptr ? 0 : elementSlots(a);
    for (size_t i = 0; i < slots; ++i) {
        // Children go before the block that points to them. An array may sit in one slot only,
        // since every filled slot destroys its child, and it must no longer be tracked by a scope,
        // which would destroy it again.
        if (a->elements[i] != nullptr) destroyDeep(a->elements[i]);
    }
    freeStorage(a);
    delete a;
    countArray(-1);
}

// Normalized dimensions: at least two, trailing singletons beyond the
// second removed; missing ones are 1.
std::vector<mwSize> normalDims(mwSize ndim, const mwSize* dims) {
    // No dimensions give 1-by-1, {5} gives 5-by-1 and {3, 1, 1} gives 3-by-1, while {2, 3, 1, 4}
    // stays as it is because only trailing ones are dropped.
    std::vector<mwSize> d;
    for (mwSize i = 0; i < ndim; ++i) d.push_back(dims[i]);
    while (d.size() < 2) d.push_back(1);
    while (d.size() > 2 && d.back() == 1) d.pop_back();
    return d;
}

// A new array record with no storage; null when the element count overflows.
mxArray* newRecord(mxClassID c, std::vector<mwSize> dims) {
    // Columns are the product of every dimension after the first; both it
    // and the element count must fit.
    size_t n = 1;
    // Checking the columns separately matters when the first dimension is 0: the count would be 0
    // whatever the others are, yet mxGetN multiplies them again without a check. The caller must
    // supply at least one dimension.
    for (size_t i = 1; i < dims.size(); ++i) {
        if (!mulSize(n, dims[i], &n)) return nullptr;
    }
    size_t count = 0;
    if (!mulSize(dims[0], n, &count)) return nullptr;
    mxArray* a = allocationRefused() ? nullptr : new (std::nothrow) mxArray;
    if (a == nullptr) return nullptr;
    a->link.self = a;
    a->classId = c;
    a->dims = std::move(dims);
    a->count = count;
    // Pairs with the decrement in destroyDeep, so a record made here must be released there and
    // not with a plain delete.
    countArray(1);
    return a;
}

// Dense array of a class with raw data. Untracked.
mxArray* makeDense(mxClassID c, std::vector<mwSize> dims, bool complex) {
    if (!hasRawData(c)) return nullptr;
    // A complex request for logical or char is refused rather than quietly made real.
    if (complex && !isNumericClass(c)) return nullptr;
    mxArray* a = newRecord(c, std::move(dims));
    if (a == nullptr) return nullptr;
    a->complex = complex;
    size_t bytes = 0;
    // A count that fits may still be too large in bytes, so the product with the element size is
    // checked as well.
    bool ok = mulSize(a->count, elementSize(c), &bytes);
    // An empty array is valid without any data block.
    if (ok && bytes > 0) {
        a->pr = zeroed(bytes, &ok);
        // Imaginary parts have a block of their own, parallel to the real one, rather than being
        // interleaved with it.
        if (ok && complex) a->pi = zeroed(bytes, &ok);
    }
    if (!ok) {
        destroyDeep(a);
        return nullptr;
    }
    return a;
}

// Sparse double or logical m-by-n array with room for nzmax nonzeros
// (at least 1 unless the array is empty). Untracked.
mxArray* makeSparse(mxClassID c, mwSize m, mwSize n, mwSize nzmax, bool complex) {
    // The full m * n must fit in size_t even though storage is taken for nzmax values only.
    mxArray* a = newRecord(c, std::vector<mwSize>{m, n});
    if (a == nullptr) return nullptr;
    a->sparse = true;
    a->complex = complex;
    bool ok = true;
    size_t jcBytes = 0;
    // There is one column offset more than there are columns, the last being the total stored. The
    // test against SIZE_MAX keeps n + 1 from wrapping to 0.
    ok = n < SIZE_MAX && mulSize(n + 1, sizeof(mwIndex), &jcBytes);
    // The offsets exist even for an empty array, and their zeros mean that every column starts out
    // with nothing stored.
    if (ok) a->jc = static_cast<mwIndex*>(zeroed(jcBytes, &ok));
    if (ok && a->count > 0) {
        if (nzmax < 1) nzmax = 1;
        size_t bytes = 0;
        size_t irBytes = 0;
        ok = mulSize(nzmax, elementSize(c), &bytes) && mulSize(nzmax, sizeof(mwIndex), &irBytes);
        if (ok) a->pr = zeroed(bytes, &ok);
        if (ok && complex) a->pi = zeroed(bytes, &ok);
        if (ok) a->ir = static_cast<mwIndex*>(zeroed(irBytes, &ok));
        if (ok) a->nzmax = nzmax;
    }
    if (!ok) {
        destroyDeep(a);
        return nullptr;
    }
    return a;
}

// Cell or struct array with room for its element references. Untracked.
mxArray* makeContainer(mxClassID c, std::vector<mwSize> dims, std::vector<std::string> fields) {
    mxArray* a = newRecord(c, std::move(dims));
    if (a == nullptr) return nullptr;
    a->fields = std::move(fields);
    size_t slots = 0;
    size_t bytes = 0;
    // A struct without fields needs no reference block, which agrees with elementSlots giving 0
    // for it.
    bool ok = mulSize(a->count, c == mxSTRUCT_CLASS ? a->fields.size() : 1, &slots) &&
              mulSize(slots, sizeof(mxArray*), &bytes);
    // Zero filling makes unset elements read as null.
    if (ok && bytes > 0) a->elements = static_cast<mxArray**>(zeroed(bytes, &ok));
    if (!ok) {
        destroyDeep(a);
        return nullptr;
    }
    return a;
}

size_t dataBytes(const mxArray* a) {
    // For sparse arrays the capacity counts, not the dimensions: a 1000-by-1000 sparse double with
    // nzmax 10 has 80 bytes of values.
    return (a->sparse ? a->nzmax : a->count) * elementSize(a->classId);
}

void* copyBlock(const void* src, size_t bytes, bool* ok) {
    // A missing source block is not a failure, so callers must test the flag and not the returned
    // pointer.
    if (src == nullptr || bytes == 0) return nullptr;
    void* p = allocationRefused() ? nullptr : std::malloc(bytes);
    if (p == nullptr) {
        *ok = false;
        return nullptr;
    }
    std::memcpy(p, src, bytes);
    return p;
}

// Deep copy; untracked.
mxArray* duplicate(const mxArray* src) {
    mxArray* a = newRecord(src->classId, src->dims);
    if (a == nullptr) return nullptr;
    a->complex = src->complex;
    a->sparse = src->sparse;
    a->nzmax = src->nzmax;
    a->fields = src->fields;
    bool ok = true;
    // The product needs no overflow check where data exists, because the source block was
    // allocated with that size. For cells and structs it is meaningless but harmless, since their
    // pr is null and copyBlock then copies nothing.
    size_t bytes = dataBytes(src);
    a->pr = copyBlock(src->pr, bytes, &ok);
    if (ok) a->pi = copyBlock(src->pi, bytes, &ok);
    if (ok && src->sparse) {
        a->ir = static_cast<mwIndex*>(copyBlock(src->ir, src->nzmax * sizeof(mwIndex), &ok));
        if (ok) {
            a->jc = static_cast<mwIndex*>(
                copyBlock(src->jc, (src->dims[1] + 1) * sizeof(mwIndex), &ok));
        }
    }
    size_t slots = elementSlots(src);
    if (ok && slots > 0) {
        // Zero filled, so that if a nested copy fails, destroyDeep finds null in the slots not yet
        // reached.
        a->elements = static_cast<mxArray**>(zeroed(slots * sizeof(mxArray*), &ok));
        for (size_t i = 0; ok && i < slots; ++i) {
            if (src->elements[i] == nullptr) continue;
            // Nested copies stay untracked because their container owns them; mxDuplicateArray
            // registers only the outermost one.
            a->elements[i] = duplicate(src->elements[i]);
            if (a->elements[i] == nullptr) ok = false;
        }
    }
    if (!ok) {
        destroyDeep(a);
        return nullptr;
    }
    return a;
}

mxArray* tracked(mxArray* a) {
    // Null passes through, so a creator can return a failed build directly.
    if (a != nullptr) trackArray(a);
    return a;
}

// Takes ownership of an element about to be stored in a container.
void adopt(mxArray* value) {
    // Without this, closing the scope would destroy the element while the container still pointed
    // to it.
    if (value != nullptr) untrackArray(value);
}

}  // namespace
}  // namespace vornalek::mx

using namespace vornalek::mx;

extern "C" {

// ---- Making arrays ----

VORNALEK_MX_EXPORT mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity flag) {
    return tracked(makeDense(mxDOUBLE_CLASS, {m, n}, flag == mxCOMPLEX));
}

VORNALEK_MX_EXPORT mxArray* mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID classid,
                                                  mxComplexity flag) {
    return tracked(makeDense(classid, {m, n}, flag == mxCOMPLEX));
}

VORNALEK_MX_EXPORT mxArray* mxCreateNumericArray(mwSize ndim, const mwSize* dims, mxClassID classid,
                                                 mxComplexity flag) {
    // Null dims are accepted when ndim is 0, which makes a 1-by-1 array.
    if (ndim > 0 && dims == nullptr) return nullptr;
    return tracked(makeDense(classid, normalDims(ndim, dims), flag == mxCOMPLEX));
}

VORNALEK_MX_EXPORT mxArray* mxCreateDoubleScalar(double value) {
    mxArray* a = makeDense(mxDOUBLE_CLASS, {1, 1}, false);
    // A 1-by-1 array has a nonempty data block, so pr is set whenever the record exists.
    if (a != nullptr) *static_cast<double*>(a->pr) = value;
    return tracked(a);
}

VORNALEK_MX_EXPORT mxArray* mxCreateLogicalMatrix(mwSize m, mwSize n) {
    return tracked(makeDense(mxLOGICAL_CLASS, {m, n}, false));
}

VORNALEK_MX_EXPORT mxArray* mxCreateLogicalScalar(mxLogical value) {
    mxArray* a = makeDense(mxLOGICAL_CLASS, {1, 1}, false);
    if (a != nullptr) *static_cast<mxLogical*>(a->pr) = value;
    return tracked(a);
}

VORNALEK_MX_EXPORT mxArray* mxCreateString(const char* text) {
    if (text == nullptr) text = "";
    const std::u16string units = vornalek::mx::decodeHostText(text);
    // The length is in UTF-16 code units, so a character outside the basic plane takes two. Empty
    // text gives a 1-by-0 array without data, and the copy below then writes nothing.
    mxArray* a = makeDense(mxCHAR_CLASS, {1, units.size()}, false);
    if (a == nullptr) return nullptr;
    std::copy(units.begin(), units.end(), static_cast<mxChar*>(a->pr));
    return tracked(a);
}

VORNALEK_MX_EXPORT mxArray* mxCreateCharArray(mwSize ndim, const mwSize* dims) {
    if (ndim > 0 && dims == nullptr) return nullptr;
    return tracked(makeDense(mxCHAR_CLASS, normalDims(ndim, dims), false));
}

VORNALEK_MX_EXPORT mxArray* mxCreateCellMatrix(mwSize m, mwSize n) {
    return tracked(makeContainer(mxCELL_CLASS, {m, n}, {}));
}

VORNALEK_MX_EXPORT mxArray* mxCreateStructMatrix(mwSize m, mwSize n, int nfields,
                                                 const char** fieldnames) {
    if (nfields < 0 || (nfields > 0 && fieldnames == nullptr)) return nullptr;
    std::vector<std::string> fields;
    for (int i = 0; i < nfields; ++i) {
        // All names are checked and copied before any record is made, so returning here leaves
        // nothing to release.
        if (fieldnames[i] == nullptr) return nullptr;
        fields.emplace_back(fieldnames[i]);
    }
    return tracked(makeContainer(mxSTRUCT_CLASS, {m, n}, std::move(fields)));
}

VORNALEK_MX_EXPORT mxArray* mxCreateSparse(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag) {
    return tracked(makeSparse(mxDOUBLE_CLASS, m, n, nzmax, flag == mxCOMPLEX));
}

VORNALEK_MX_EXPORT mxArray* mxCreateSparseLogicalMatrix(mwSize m, mwSize n, mwSize nzmax) {
    return tracked(makeSparse(mxLOGICAL_CLASS, m, n, nzmax, false));
}

VORNALEK_MX_EXPORT mxArray* mxDuplicateArray(const mxArray* pa) {
    if (pa == nullptr) return nullptr;
    return tracked(duplicate(pa));
}

VORNALEK_MX_EXPORT void mxDestroyArray(mxArray* pa) {
    if (pa == nullptr) return;
    // Unregistering comes first so that the scope does not keep a pointer to a destroyed array.
    // The array must not still be stored in a container either.
    untrackArray(pa);
    destroyDeep(pa);
}

// ---- Inspecting arrays ----

VORNALEK_MX_EXPORT double* mxGetPr(const mxArray* pa) {
    if (pa == nullptr || !hasRawData(pa->classId)) return nullptr;
    // The cast does not convert: for an int32 array the pointer still addresses int32 values. An
    // empty array gives null.
    return static_cast<double*>(pa->pr);
}

VORNALEK_MX_EXPORT double* mxGetPi(const mxArray* pa) {
    if (pa == nullptr || !hasRawData(pa->classId)) return nullptr;
    return static_cast<double*>(pa->pi);
}

VORNALEK_MX_EXPORT void* mxGetData(const mxArray* pa) {
    if (pa == nullptr || !hasRawData(pa->classId)) return nullptr;
    return pa->pr;
}

VORNALEK_MX_EXPORT void* mxGetImagData(const mxArray* pa) {
    if (pa == nullptr || !hasRawData(pa->classId)) return nullptr;
    return pa->pi;
}

VORNALEK_MX_EXPORT mxChar* mxGetChars(const mxArray* pa) {
    if (pa == nullptr || pa->classId != mxCHAR_CLASS) return nullptr;
    return static_cast<mxChar*>(pa->pr);
}

VORNALEK_MX_EXPORT mxLogical* mxGetLogicals(const mxArray* pa) {
    if (pa == nullptr || pa->classId != mxLOGICAL_CLASS) return nullptr;
    return static_cast<mxLogical*>(pa->pr);
}

VORNALEK_MX_EXPORT mwIndex* mxGetIr(const mxArray* pa) {
    return pa != nullptr && pa->sparse ? pa->ir : nullptr;
}

VORNALEK_MX_EXPORT mwIndex* mxGetJc(const mxArray* pa) {
    return pa != nullptr && pa->sparse ? pa->jc : nullptr;
}

VORNALEK_MX_EXPORT mwSize mxGetNzmax(const mxArray* pa) {
    if (pa == nullptr) return 0;
    // A dense array reports its element count, as though every element were stored.
    return pa->sparse ? pa->nzmax : pa->count;
}

VORNALEK_MX_EXPORT size_t mxGetM(const mxArray* pa) { return pa == nullptr ? 0 : pa->dims[0]; }

VORNALEK_MX_EXPORT size_t mxGetN(const mxArray* pa) {
    if (pa == nullptr) return 0;
    size_t n = 1;
    // A 2-by-3-by-4 array reports 12 columns. newRecord has already checked that this product
    // fits.
    for (size_t i = 1; i < pa->dims.size(); ++i) n *= pa->dims[i];
    return n;
}

VORNALEK_MX_EXPORT mwSize mxGetNumberOfDimensions(const mxArray* pa) {
    return pa == nullptr ? 0 : pa->dims.size();
}

VORNALEK_MX_EXPORT const mwSize* mxGetDimensions(const mxArray* pa) {
    // Points into the array's own record, so it must not be used after the array is destroyed.
    return pa == nullptr ? nullptr : pa->dims.data();
}

VORNALEK_MX_EXPORT size_t mxGetNumberOfElements(const mxArray* pa) {
    return pa == nullptr ? 0 : pa->count;
}

VORNALEK_MX_EXPORT size_t mxGetElementSize(const mxArray* pa) {
    return pa == nullptr ? 0 : elementSize(pa->classId);
}

VORNALEK_MX_EXPORT mxClassID mxGetClassID(const mxArray* pa) { return classOf(pa); }

VORNALEK_MX_EXPORT const char* mxGetClassName(const mxArray* pa) {
    switch (classOf(pa)) {
    case mxCELL_CLASS: return "cell";
    case mxSTRUCT_CLASS: return "struct";
    case mxLOGICAL_CLASS: return "logical";
    case mxCHAR_CLASS: return "char";
    case mxDOUBLE_CLASS: return "double";
    case mxSINGLE_CLASS: return "single";
    case mxINT8_CLASS: return "int8";
    case mxUINT8_CLASS: return "uint8";
    case mxINT16_CLASS: return "int16";
    case mxUINT16_CLASS: return "uint16";
    case mxINT32_CLASS: return "int32";
    case mxUINT32_CLASS: return "uint32";
    case mxINT64_CLASS: return "int64";
    case mxUINT64_CLASS: return "uint64";
    default: return "unknown";
    }
}

VORNALEK_MX_EXPORT bool mxIsComplex(const mxArray* pa) { return pa != nullptr && pa->complex; }

VORNALEK_MX_EXPORT bool mxIsNumeric(const mxArray* pa) {
    // Logical and char arrays do not count as numeric.
    return pa != nullptr && isNumericClass(pa->classId);
}

// Null counts as empty, although the other tests on arrays answer false for it.
VORNALEK_MX_EXPORT bool mxIsEmpty(const mxArray* pa) { return pa == nullptr || pa->count == 0; }

VORNALEK_MX_EXPORT bool mxIsSparse(const mxArray* pa) { return pa != nullptr && pa->sparse; }

VORNALEK_MX_EXPORT bool mxIsFinite(double value) { return std::isfinite(value); }

VORNALEK_MX_EXPORT bool mxIsDouble(const mxArray* pa) { return classOf(pa) == mxDOUBLE_CLASS; }

VORNALEK_MX_EXPORT bool mxIsSingle(const mxArray* pa) { return classOf(pa) == mxSINGLE_CLASS; }

VORNALEK_MX_EXPORT bool mxIsChar(const mxArray* pa) { return classOf(pa) == mxCHAR_CLASS; }

VORNALEK_MX_EXPORT bool mxIsLogical(const mxArray* pa) { return classOf(pa) == mxLOGICAL_CLASS; }

VORNALEK_MX_EXPORT bool mxIsCell(const mxArray* pa) { return classOf(pa) == mxCELL_CLASS; }

VORNALEK_MX_EXPORT bool mxIsStruct(const mxArray* pa) { return classOf(pa) == mxSTRUCT_CLASS; }

VORNALEK_MX_EXPORT double mxGetScalar(const mxArray* pa) {
    if (pa == nullptr || pa->pr == nullptr || !hasRawData(pa->classId)) return 0.0;
    // The last column offset is the number of values stored. When it is above 0, the result is the
    // first stored value and not element (0, 0): a 3-by-3 array holding only a 7 in its centre
    // gives 7.
    if (pa->sparse && pa->jc[pa->dims[1]] == 0) return 0.0;  // no nonzero stored
    const void* p = pa->pr;
    switch (pa->classId) {
    case mxDOUBLE_CLASS: return *static_cast<const double*>(p);
    case mxSINGLE_CLASS: return *static_cast<const float*>(p);
    case mxINT8_CLASS: return *static_cast<const int8_t*>(p);
    case mxUINT8_CLASS: return *static_cast<const uint8_t*>(p);
    case mxINT16_CLASS: return *static_cast<const int16_t*>(p);
    case mxUINT16_CLASS: return *static_cast<const uint16_t*>(p);
    case mxINT32_CLASS: return *static_cast<const int32_t*>(p);
    case mxUINT32_CLASS: return *static_cast<const uint32_t*>(p);
    // A double holds 53 significant bits, so larger 64-bit integers may be rounded:
    // 9007199254740993 becomes 9007199254740992.
    case mxINT64_CLASS: return static_cast<double>(*static_cast<const int64_t*>(p));
    case mxUINT64_CLASS: return static_cast<double>(*static_cast<const uint64_t*>(p));
    case mxLOGICAL_CLASS: return *static_cast<const mxLogical*>(p) ? 1.0 : 0.0;
    case mxCHAR_CLASS: return *static_cast<const mxChar*>(p);
    default: return 0.0;
    }
}

VORNALEK_MX_EXPORT int mxGetString(const mxArray* pa, char* buf, mwSize buflen) {
    // buflen includes the terminator, and encodeHostText subtracts 1 from it, so 0 must not get
    // that far.
    if (buf == nullptr || buflen == 0) return 1;
    if (pa == nullptr || pa->classId != mxCHAR_CLASS) {
        // Leaves a valid empty string for a caller that ignores the result.
        buf[0] = '\0';
        return 1;
    }
    // Returns 1 when the text does not fit or a character cannot be encoded. An empty array has no
    // data block, but its count of 0 means nothing is read.
    return vornalek::mx::encodeHostText(static_cast<const mxChar*>(pa->pr), pa->count, buf, buflen);
}

// ---- Cells and structs ----

VORNALEK_MX_EXPORT mxArray* mxGetCell(const mxArray* pa, mwIndex i) {
    if (pa == nullptr || pa->classId != mxCELL_CLASS || i >= pa->count) return nullptr;
    return pa->elements[i];
}

VORNALEK_MX_EXPORT void mxSetCell(mxArray* pa, mwIndex i, mxArray* value) {
    if (pa == nullptr || pa->classId != mxCELL_CLASS || i >= pa->count) return;
    // Ownership moves only after the checks, so a value refused above stays with its current
    // owner.
    adopt(value);
    pa->elements[i] = value;  // as in MATLAB, a previous element is not freed
}

VORNALEK_MX_EXPORT int mxGetNumberOfFields(const mxArray* pa) {
    if (pa == nullptr || pa->classId != mxSTRUCT_CLASS) return 0;
    return static_cast<int>(pa->fields.size());
}

VORNALEK_MX_EXPORT const char* mxGetFieldNameByNumber(const mxArray* pa, int n) {
    // The field count is 0 for null and for anything but a struct, so this range test also guards
    // the access to pa below. The other field functions rely on the same thing.
    if (n < 0 || n >= mxGetNumberOfFields(pa)) return nullptr;
    return pa->fields[static_cast<size_t>(n)].c_str();
}

VORNALEK_MX_EXPORT mxArray* mxGetFieldByNumber(const mxArray* pa, mwIndex i, int n) {
    if (n < 0 || n >= mxGetNumberOfFields(pa) || i >= pa->count) return nullptr;
    // All fields of one element lie together: with 3 fields, element 2 and field 1 are at slot 2 *
    // 3 + 1 = 7.
    return pa->elements[i * pa->fields.size() + static_cast<size_t>(n)];
}

VORNALEK_MX_EXPORT void mxSetFieldByNumber(mxArray* pa, mwIndex i, int n, mxArray* value) {
    if (n < 0 || n >= mxGetNumberOfFields(pa) || i >= pa->count) return;
    // The array takes over the value, but one already in the slot is neither destroyed nor tracked
    // again, so a caller replacing it must fetch and destroy it.
    adopt(value);
    pa->elements[i * pa->fields.size() + static_cast<size_t>(n)] = value;
}

VORNALEK_MX_EXPORT mxArray* mxGetField(const mxArray* pa, mwIndex i, const char* name) {
    if (name == nullptr) return nullptr;
    int nf = mxGetNumberOfFields(pa);
    for (int n = 0; n < nf; ++n) {
        // Names are compared exactly, letter case included, and the first match wins if a name
        // occurs twice. mxGetFieldByNumber checks the element index.
        if (pa->fields[static_cast<size_t>(n)] == name) return mxGetFieldByNumber(pa, i, n);
    }
    return nullptr;
}

}  // extern "C"
