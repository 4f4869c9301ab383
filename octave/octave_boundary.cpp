// SPDX-License-Identifier: MIT
// The engine's call boundary inside Octave.
#include "octave/octave_boundary.h"

#include <optional>
#include <string>

#include <octave/quit.h>

namespace vornalek::octavehost {

namespace {

// The text of a raised error without the "NAME: " that Octave put before
// it, NAME being the running MEX function.
std::string raisedText(const std::string& message) {
    const char* running = mexFunctionName();
    const std::string prefix = std::string(running ? running : "") + ": ";
    if (message.compare(0, prefix.size(), prefix) == 0) return message.substr(prefix.size());
    return message;
}

}  // namespace

engine::CallBoundary octaveBoundary() {
    return [](engine::MexEntry entry, int nlhs, mxArray* plhs[], int nrhs,
              const mxArray* prhs[]) -> std::optional<std::string> {
        try {
            entry(nlhs, plhs, nrhs, prhs);
        } catch (const ::octave::execution_exception& raised) {
            return raisedText(raised.message());
        }
        return std::nullopt;
    };
}

}  // namespace vornalek::octavehost
