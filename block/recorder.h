// SPDX-License-Identifier: MIT
// The recorder block's methods; the places of its dialog parameters are in
// gateway/block_contract.h, which hosts include too.
#ifndef VORNALEK_RECORDER_H
#define VORNALEK_RECORDER_H

#include <cstdint>

#include "gateway/block_contract.h"
#include "gateway/host_interface.h"

// Output type ids: the host's built-in data type ids OUTPUT_DOUBLE to
// OUTPUT_BOOLEAN of the host interface (gateway/protocol.h).

// Configuration.
void mdlCheckParameters(SimStruct* S);
void mdlInitializeSizes(SimStruct* S);
void mdlInitializeSampleTimes(SimStruct* S);

// Capture.
void mdlStart(SimStruct* S);
void mdlOutputs(SimStruct* S, int32_t tid);

// Data file.
void mdlTerminate(SimStruct* S);

#endif
