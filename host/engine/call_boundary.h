// SPDX-License-Identifier: MIT
// How the engine calls a module: its one export, and the boundary through
// which every call goes. The boundary belongs to the host that embeds the
// engine: our stand-in host wraps mexHostCall, a host inside Octave calls
// the entry directly and turns a raised error into a message.
#ifndef VORNALEK_ENGINE_CALL_BOUNDARY_H
#define VORNALEK_ENGINE_CALL_BOUNDARY_H

#include <functional>
#include <optional>
#include <string>

#include "gateway/host_interface.h"

namespace vornalek::engine {

// The module's export: mexFunction(nlhs, plhs, nrhs, prhs).
using MexEntry = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// Makes one call of entry; returns the message the call raised, nothing
// when it returned normally. Arrays the call leaves in plhs pass to the
// caller.
using CallBoundary = std::function<std::optional<std::string>(
    MexEntry entry, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])>;

}  // namespace vornalek::engine

#endif
