// SPDX-License-Identifier: MIT
// The stand-in host's call boundary over mexHostCall.
#include "host/engine/standin_boundary.h"

#include "host/include/mex_call.h"

namespace vornalek::engine {

CallBoundary standinBoundary() {
    return [](MexEntry entry, int nlhs, mxArray* plhs[], int nrhs,
              const mxArray* prhs[]) -> std::optional<std::string> {
        const char* raised = mexHostCall(entry, nlhs, plhs, nrhs, prhs);
        if (!raised) return std::nullopt;
        return std::string(raised);
    };
}

}  // namespace vornalek::engine
