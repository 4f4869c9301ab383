// SPDX-License-Identifier: MIT
// Array and MEX functions of our stand-in host libraries (libmx, libmex):
// the functions the module uses, plus the usual functions hosts and tests
// use to make and inspect arrays. Signatures follow the common MEX API, so
// host-side code written against them also builds against Octave's <mex.h>.
#ifndef VORNALEK_MX_API_H
#define VORNALEK_MX_API_H

#include <cstddef>
#include <cstdint>

#include "../../gateway/host_interface.h"

#if !defined(VORNALEK_HOST_OCTAVE) && !defined(VORNALEK_HOST_SCILAB)
extern "C" {

typedef enum {
    mxUNKNOWN_CLASS = 0,
    mxCELL_CLASS,
    mxSTRUCT_CLASS,
    mxLOGICAL_CLASS,
    mxCHAR_CLASS,
    mxVOID_CLASS,
    mxDOUBLE_CLASS,
    mxSINGLE_CLASS,
    mxINT8_CLASS,
    mxUINT8_CLASS,
    mxINT16_CLASS,
    mxUINT16_CLASS,
    mxINT32_CLASS,
    mxUINT32_CLASS,
    mxINT64_CLASS,
    mxUINT64_CLASS,
    mxFUNCTION_CLASS
} mxClassID;

typedef uint16_t mxChar;  // one UTF-16 code unit
typedef bool mxLogical;

// Making arrays. Every array is dense unless made sparse, m-by-n, zero-filled.
mxArray* mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID classid, mxComplexity flag);
mxArray* mxCreateNumericArray(mwSize ndim, const mwSize* dims, mxClassID classid,
                              mxComplexity flag);
mxArray* mxCreateDoubleScalar(double value);
mxArray* mxCreateLogicalMatrix(mwSize m, mwSize n);
mxArray* mxCreateLogicalScalar(mxLogical value);
mxArray* mxCreateString(const char* text);  // 1-by-strlen char row
mxArray* mxCreateCharArray(mwSize ndim, const mwSize* dims);
mxArray* mxCreateCellMatrix(mwSize m, mwSize n);
mxArray* mxCreateStructMatrix(mwSize m, mwSize n, int nfields, const char** fieldnames);
mxArray* mxCreateSparse(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag);
mxArray* mxCreateSparseLogicalMatrix(mwSize m, mwSize n, mwSize nzmax);
mxArray* mxDuplicateArray(const mxArray* pa);
void mxDestroyArray(mxArray* pa);

// Inspecting arrays.
mxClassID mxGetClassID(const mxArray* pa);
const char* mxGetClassName(const mxArray* pa);
bool mxIsDouble(const mxArray* pa);
bool mxIsSingle(const mxArray* pa);
bool mxIsChar(const mxArray* pa);
bool mxIsLogical(const mxArray* pa);
bool mxIsCell(const mxArray* pa);
bool mxIsStruct(const mxArray* pa);
size_t mxGetElementSize(const mxArray* pa);
mwSize mxGetNumberOfDimensions(const mxArray* pa);
const mwSize* mxGetDimensions(const mxArray* pa);
double mxGetScalar(const mxArray* pa);
double* mxGetPi(const mxArray* pa);
void* mxGetData(const mxArray* pa);      // raw real data, as mxGetPr
void* mxGetImagData(const mxArray* pa);  // raw imaginary data, as mxGetPi
mxChar* mxGetChars(const mxArray* pa);
mxLogical* mxGetLogicals(const mxArray* pa);
mwIndex* mxGetIr(const mxArray* pa);
mwIndex* mxGetJc(const mxArray* pa);
mwSize mxGetNzmax(const mxArray* pa);

// Cells and structs.
mxArray* mxGetCell(const mxArray* pa, mwIndex i);
void mxSetCell(mxArray* pa, mwIndex i, mxArray* value);  // takes ownership
int mxGetNumberOfFields(const mxArray* pa);
const char* mxGetFieldNameByNumber(const mxArray* pa, int n);
mxArray* mxGetFieldByNumber(const mxArray* pa, mwIndex i, int n);
void mxSetFieldByNumber(mxArray* pa, mwIndex i, int n, mxArray* value);  // takes ownership
mxArray* mxGetField(const mxArray* pa, mwIndex i, const char* name);

// Host allocator. Memory from mxCalloc and mxMalloc made during a call
// through mexHostCall is released when that call returns.
void* mxMalloc(size_t n);
void mxFree(void* p);

}  // extern "C"
#endif

#endif
