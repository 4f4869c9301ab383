// SPDX-License-Identifier: MIT
// Shortest decimal texts of a number, independent of the process locale:
// the forms the test bench prints values and times in.
#ifndef VORNALEK_COMMON_DOUBLE_TEXT_H
#define VORNALEK_COMMON_DOUBLE_TEXT_H

#include <string>

namespace vornalek {

// Shortest text that reads back as the same double: `1.5`, `-0`, `1e-07`,
// `1e-04`, and `Inf`, `-Inf`, `NaN` for the special values.
std::string shortestText(double v);

// As shortestText, for a single-precision value.
std::string shortestText(float v);

// The form the engine prints times in: as shortestText (`1e-04`), whole
// times below 1e16 in full (`20000`, `200000000`, not `2e+08`), non-finite
// values as printf prints them: `inf`, `-inf`, `nan`.
std::string shortestTimeText(double v);

}  // namespace vornalek

#endif
