// SPDX-License-Identifier: MIT
// Readable form of an array for printing: its size and class, then its
// values, written much as a literal would write them.
#ifndef VORNALEK_LITERAL_DESCRIBE_ARRAY_H
#define VORNALEK_LITERAL_DESCRIBE_ARRAY_H

#include <string>

#include "host/include/mx_api.h"

namespace vornalek::cli {

// "1x2 double: [0 10]", "1x7 char: 'out.txt'", "1x1 complex double: 1+2i",
// "2x2 sparse double: (1,1) 5, (2,2) -1", "1x2 cell: {1x1 double: 1,
// 1x1 logical: true}". A null pointer reads "null".
std::string describeArray(const mxArray* a);

// The form for a message: as describeArray when the values could fit in an
// echo (cells and structs counted with all they hold), escaped and cut as
// echoText cuts it; otherwise its size and class alone:
// "1x2 double: [0 10]", "16383x16383 double", "1x1 cell: {1x1 double: 1}".
std::string describeBriefly(const mxArray* a);

}  // namespace vornalek::cli

#endif
