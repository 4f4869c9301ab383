// SPDX-License-Identifier: MIT
// Host-side call helpers for the gateway and module suites.
#include "support/calls.h"

#include <algorithm>

namespace vornalek::test {

// Both kinds of call go through mexHostCall with left-hand slots set up here, then report the
// raised text and what changed in those slots. A sizes result is copied out and its array
// destroyed; an engine call only compares its slots with what they held before.
SizesAnswer sizesCall(mexFunctionHandle fn, int nlhs, const std::vector<const mxArray*>& prhs) {
    // One slot more than the call may fill, so that a write past the count shows: nlhs 0 or 1
    // gives 2 slots, nlhs 3 gives 4.
    std::vector<mxArray*> plhs(static_cast<std::size_t>(std::max(nlhs, 1)) + 1, nullptr);
    std::vector<const mxArray*> args = prhs;
    const char* raised = mexHostCall(fn, nlhs, plhs.data(), static_cast<int>(args.size()),
                                     args.empty() ? nullptr : args.data());
    SizesAnswer answer;
    if (raised) answer.message = raised;
    if (mxArray* out = plhs[0]) {
        if (mxGetM(out) == 38 && mxGetN(out) == 1 && mxIsDouble(out) && !mxIsComplex(out)) {
            const double* pr = mxGetPr(out);
            answer.sizes = std::vector<double>(pr, pr + 38);
        } else {
            answer.sizes = std::vector<double>();  // present but of the wrong shape
        }
        mxDestroyArray(out);
    }
    for (std::size_t i = 1; i < plhs.size(); ++i) {
        if (plhs[i]) answer.otherSlotsWritten = true;
    }
    return answer;
}

EngineAnswer engineCall(mexFunctionHandle fn, void* S, const mxArray* flag, int nrhs) {
    // S is no array; the cast only lets it ride in a left-hand slot, and here it is compared,
    // never dereferenced.
    auto* simstructSlot = static_cast<mxArray*>(S);
    mxArray* plhs[2] = {nullptr, simstructSlot};
    const mxArray* prhs[4] = {nullptr, nullptr, nullptr, flag};
    const char* raised = mexHostCall(fn, -1, plhs, nrhs, prhs);
    EngineAnswer answer;
    if (raised) answer.message = raised;
    answer.firstSlotWritten = plhs[0] != nullptr;
    answer.simstructSlotWritten = plhs[1] != simstructSlot;
    return answer;
}

double addressAsDouble(const void* S) {
    // A double holds integers exactly up to 2^53, so addresses to that bound survive unrounded.
    return static_cast<double>(reinterpret_cast<std::uintptr_t>(S));
}

}  // namespace vornalek::test
