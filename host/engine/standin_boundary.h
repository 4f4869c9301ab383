// SPDX-License-Identifier: MIT
// The call boundary of our stand-in host: every module call goes through
// libmex's mexHostCall, which releases what the call allocated and turns
// mexErrMsgTxt into a returned message.
#ifndef VORNALEK_ENGINE_STANDIN_BOUNDARY_H
#define VORNALEK_ENGINE_STANDIN_BOUNDARY_H

#include "host/engine/call_boundary.h"

namespace vornalek::engine {

CallBoundary standinBoundary();

}  // namespace vornalek::engine

#endif
