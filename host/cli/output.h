// SPDX-License-Identifier: MIT
// What the bench prints of the arrays a call hands back.
#ifndef VORNALEK_CLI_OUTPUT_H
#define VORNALEK_CLI_OUTPUT_H

#include <ostream>
#include <string>

#include "host/include/mx_api.h"

namespace vornalek::cli {

// A sizes vector: each element on its own line as a decimal integer (an
// element that is not a whole number in the 64-bit range as %.17g).
void printSizes(std::ostream& out, const mxArray* sizes);

// A left-hand slot: a real double array's elements in column order, one per
// line, as %.17g; any other array in its readable form on one line.
void printSlot(std::ostream& out, const mxArray* a);

// Whether the file `path` is the program's standard output (/dev/stdout,
// or the file or pipe standard output is): a run that writes its data file
// there keeps its own lines out of it. False where the platform cannot tell.
bool isStandardOutput(const std::string& path);

}  // namespace vornalek::cli

#endif
