// SPDX-License-Identifier: MIT
// The FLAG argument of a sizes call: its shape, class and value.
#ifndef VORNALEK_FLAG_ARGUMENT_H
#define VORNALEK_FLAG_ARGUMENT_H

#include "gateway/host_interface.h"

// True when FLAG is one real numeric element.
bool flagIsOneRealNumber(const mxArray* flag);

// Reads the one element of FLAG (which passed flagIsOneRealNumber) as a
// double: double data through mxGetPr, other numeric classes in their own
// class. Returns false, reading nothing, when the element cannot be had.
bool flagValue(const mxArray* flag, double* value);

#endif
