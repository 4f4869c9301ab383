// SPDX-License-Identifier: MIT
// The handshake test of a sizes call: two rows, data present, element 1 the
// level-2 version value, element 0 the address of the host's SimStruct.
#include "gateway/handshake.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The SimStruct at the address that element 0 holds, truncated toward zero
// to an address-width unsigned integer. Null when the value is no address:
// not finite, below 1 or beyond the platform's address range.
SimStruct* simStructAt(double address) {
    const double limit = std::ldexp(1.0, std::numeric_limits<uintptr_t>::digits);
    if (!(address >= 1.0 && address < limit)) return nullptr;
    return reinterpret_cast<SimStruct*>(static_cast<uintptr_t>(address));
}

}  // namespace

SimStruct* handshakeSimStruct(const mxArray* candidate) {
    if (mxGetM(candidate) != 2) return nullptr;
    if (!mxIsDouble(candidate) || mxIsComplex(candidate) || mxIsSparse(candidate)) return nullptr;
    if (mxGetNumberOfElements(candidate) < 2) return nullptr;
    const double* pr = mxGetPr(candidate);
    if (!pr) return nullptr;
    if (pr[1] != static_cast<double>(SIMSTRUCT_VERSION_LEVEL2)) return nullptr;
    return simStructAt(pr[0]);
}
