// SPDX-License-Identifier: MIT
// The test that a dialog parameter holds dense real doubles, and the
// conversion of the output type parameter to its id, without leaving the
// array's data or the range of a 32-bit integer; the other readers are
// inline in the header.
#include "block/parameter_values.h"

const double* denseDoubleData(const mxArray* p, size_t* count) {
    *count = 0;
    if (p == nullptr || !mxIsDouble(p) || mxIsSparse(p) || mxIsComplex(p)) return nullptr;
    *count = arrayCount(mxGetNumberOfElements(p));
    return mxGetPr(p);
}

int32_t outputTypeId(const SimStruct* S) {
    size_t count = 0;
    const double* data = denseDoubleData(ssGetSFcnParam(S, OUTPUT_TYPE), &count);
    if (count == 0) return -1;
    return outputTypeIdOfValue(data[0]);
}
