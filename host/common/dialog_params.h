// SPDX-License-Identifier: MIT
// The host's side of the block's dialog parameters: parameter `index` of a
// list that may be shorter than the block's six, the label every message
// names a parameter by ("FILE_NAME (P3)"), and the output type id the
// OUTPUT_TYPE array selects, by the block's own rule.
#ifndef VORNALEK_COMMON_DIALOG_PARAMS_H
#define VORNALEK_COMMON_DIALOG_PARAMS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/block_contract.h"
#include "host/common/array_ptr.h"
#include "host/include/mx_api.h"

namespace vornalek {

// Dialog parameter `index`, or null when the list does not reach it.
inline const mxArray* dialogParam(const std::vector<const mxArray*>& params, std::size_t index) {
    return index < params.size() ? params[index] : nullptr;
}
inline const mxArray* dialogParam(const std::vector<ArrayPtr>& params, std::size_t index) {
    return index < params.size() ? params[index].get() : nullptr;
}

// "FILE_NAME (P3)": the name and position of dialog parameter `index`
// (below NUM_PARAMS).
inline std::string paramLabel(std::size_t index) {
    return std::string(PARAM_NAMES[index]) + " (P" + std::to_string(index) + ")";
}

// "P0, ..., P5": the dialog parameters in a usage line.
inline std::string paramRange() { return "P0, ..., P" + std::to_string(NUM_PARAMS - 1); }

// The output type id that the OUTPUT_TYPE array selects, as the block reads
// it: element 0 of a dense real double array through the block's rule;
// -1 for any other array, as the block takes it.
inline std::int32_t outputTypeOf(const mxArray* outputType) {
    if (!outputType || !mxIsDouble(outputType) || mxIsComplex(outputType) ||
        mxIsSparse(outputType) || mxGetNumberOfElements(outputType) == 0) {
        return -1;
    }
    return outputTypeIdOfValue(mxGetPr(outputType)[0]);
}

}  // namespace vornalek

#endif
