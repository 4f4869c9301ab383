// SPDX-License-Identifier: MIT
// Default methods for what the block does not have: nonsampled zero
// crossings and a variable sample time.
#ifndef VORNALEK_DEFAULT_METHODS_H
#define VORNALEK_DEFAULT_METHODS_H

#include "gateway/host_interface.h"

void mdlZeroCrossings(SimStruct* S);
void mdlGetTimeOfNextVarHit(SimStruct* S);

#endif
