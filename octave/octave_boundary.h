// SPDX-License-Identifier: MIT
// The engine's call boundary inside Octave: a module's entry is called
// directly, and an error that it raises through Octave's mexErrMsgTxt comes
// back as the module's own text.
#ifndef VORNALEK_OCTAVE_OCTAVE_BOUNDARY_H
#define VORNALEK_OCTAVE_OCTAVE_BOUNDARY_H

#include "host/engine/call_boundary.h"

namespace vornalek::octavehost {

// Octave's mexErrMsgTxt throws octave::execution_exception with the running
// MEX function's name and ": " before the text; the boundary catches it and
// hands back the text alone. Memory that the call takes from mxCalloc stays
// with the running MEX function (vornalek_sim) and is released when it
// returns to Octave.
engine::CallBoundary octaveBoundary();

}  // namespace vornalek::octavehost

#endif
