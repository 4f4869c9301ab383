// SPDX-License-Identifier: MIT
// The engine's call boundary inside Scilab: a module's entry is called
// directly, and an error that it raises through Scilab's mexErrMsgTxt comes
// back as the module's own text.
#ifndef VORNALEK_XCOS_SCILAB_BOUNDARY_H
#define VORNALEK_XCOS_SCILAB_BOUNDARY_H

#include "host/engine/call_boundary.h"

namespace vornalek::xcos {

// Scilab's mexErrMsgTxt throws its interpreter's error (a C++ exception
// whose what() says only "std::exception"); the boundary catches it and
// hands back the text that it carries.
engine::CallBoundary scilabBoundary();

}  // namespace vornalek::xcos

#endif
