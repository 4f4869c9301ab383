// SPDX-License-Identifier: MIT
// Raising a message of a sizes or command-line call through the host:
// mexErrMsgTxt, which does not return. In Octave the message carries an
// identifier as well (mexErrMsgIdAndTxt), so that Octave code can catch the
// gateway's refusals by it; the text is the same in every host.
#ifndef VORNALEK_CALL_ERROR_H
#define VORNALEK_CALL_ERROR_H

#include "gateway/host_interface.h"

// The identifiers: a call whose arguments the gateway refuses, a module
// file of another name than the block's, and a host allocator that refused.
#define CALL_ERROR_ARGUMENTS "vornalek:arguments"
#define CALL_ERROR_NAME "vornalek:name"
#define CALL_ERROR_MEMORY "vornalek:memory"

inline void raiseCallError(const char* id, const char* message) {
#if defined(VORNALEK_HOST_OCTAVE)
    mexErrMsgIdAndTxt(id, "%s", message);
#else
    (void)id;
    mexErrMsgTxt(message);
#endif
}

#endif
