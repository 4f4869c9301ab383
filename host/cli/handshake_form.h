// SPDX-License-Identifier: MIT
// The host's copy of the module's handshake test, for the call command:
// an argument that the module would take for the host's record is refused
// before the call, as a typed call has no record to give.
#ifndef VORNALEK_CLI_HANDSHAKE_FORM_H
#define VORNALEK_CLI_HANDSHAKE_FORM_H

#include "host/include/mx_api.h"

namespace vornalek::cli {

// Whether the module would take this second right-hand argument for the
// host's handshake: a real dense double of two rows whose element 1 is the
// level-2 version value and whose element 0 reads as an address. (The
// mirror test runs one table of arrays through this and the module's own
// test.)
bool carriesHandshake(const mxArray* a);

}  // namespace vornalek::cli

#endif
