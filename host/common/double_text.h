// Shortest decimal texts of a number, independent of the process locale:
// the form the test bench prints values in, and the printf %g form the
// engine prints times in.
#ifndef VORNALEK_COMMON_DOUBLE_TEXT_H
#define VORNALEK_COMMON_DOUBLE_TEXT_H

#include <string>

namespace vornalek {

// Shortest text that reads back as the same double: `1.5`, `-0`, `1e-07`,
// `1e-04`, and `Inf`, `-Inf`, `NaN` for the special values.
std::string shortestText(double v);

// As shortestText, for a single-precision value.
std::string shortestText(float v);

// Shortest printf %g form (precision 1 to 17) that reads back as the same
// double: `10`, not `1e+01`; `0.0001`. Non-finite values as %g prints them:
// `inf`, `-inf`, `nan`.
std::string shortestGeneralText(double v);

}  // namespace vornalek

#endif
