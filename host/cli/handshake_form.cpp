// SPDX-License-Identifier: MIT
// The handshake's form as the module tests it: two rows, real dense
// doubles, element 1 the level-2 version value, element 0 an address.
#include "host/cli/handshake_form.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "gateway/host_interface.h"

namespace vornalek::cli {

bool carriesHandshake(const mxArray* a) {
    if (mxGetM(a) != 2 || !mxIsDouble(a) || mxIsComplex(a) || mxIsSparse(a)) return false;
    if (mxGetNumberOfElements(a) < 2) return false;
    const double* pr = mxGetPr(a);
    if (!pr) return false;
    const double limit = std::ldexp(1.0, std::numeric_limits<std::uintptr_t>::digits);
    return pr[1] == SIMSTRUCT_VERSION_LEVEL2 && pr[0] >= 1.0 && pr[0] < limit;
}

}  // namespace vornalek::cli
