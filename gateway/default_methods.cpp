// SPDX-License-Identifier: MIT
// The two default methods: each stores its fixed message and returns.
#include "gateway/default_methods.h"

void mdlZeroCrossings(SimStruct* S) {
    ssSetErrorStatus(S,
                     "To have nonsampled zero crossings, you must define MDL_ZERO_CROSSINGS "
                     "and have a mdlZeroCrossings routine");
}

void mdlGetTimeOfNextVarHit(SimStruct* S) {
    ssSetErrorStatus(S,
                     "To have a variable sample time, you must define "
                     "MDL_GET_TIME_OF_NEXT_VAR_HIT and add a mdlGetTimeOfNextVarHit routine");
}
