// SPDX-License-Identifier: MIT
// The level-2 handshake: how a sizes call carries the host's SimStruct.
#ifndef VORNALEK_HANDSHAKE_H
#define VORNALEK_HANDSHAKE_H

#include "gateway/host_interface.h"

// The host's SimStruct when the candidate (second right-hand argument) is a
// real dense double array of two rows with data, whose element 1 is exactly
// the level-2 version value and whose element 0 is an address. Null when it
// carries no handshake; nothing beyond the array's data is read.
SimStruct* handshakeSimStruct(const mxArray* candidate);

#endif
