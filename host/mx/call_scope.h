// SPDX-License-Identifier: MIT
// Host-internal allocation scopes of libmx, used by libmex's call boundary
// (mexHostCall) and by tests; not part of the MEX API (mx_api.h).
//
// A scope is opened when a call starts and closed when it returns. Memory
// taken from mxCalloc/mxMalloc and arrays made (mxCreate*, mxDuplicateArray)
// while a scope is open belong to the innermost open scope. Outside any scope
// (depth 0) memory stays until mxFree and arrays until mxDestroyArray.
#ifndef VORNALEK_MX_CALL_SCOPE_H
#define VORNALEK_MX_CALL_SCOPE_H

#include <cstddef>

#include "host/include/mx_api.h"
#include "host/mx/export.h"

extern "C" {

// Opens a scope inside the current one; returns the new depth (1 or more).
VORNALEK_MX_EXPORT int mxHostOpenScope(void);

// Closes the innermost scope (no effect at depth 0). Its memory is released.
// Its arrays that appear among slots[0 .. nslots-1] (compared by address
// only; the slots are never read as arrays) pass to the enclosing scope when
// pass is nonzero; with pass zero they are destroyed too and their slots set
// to null. All its other arrays are destroyed.
VORNALEK_MX_EXPORT void mxHostCloseScope(mxArray** slots, size_t nslots, int pass);

// Current depth: 0 outside any call.
VORNALEK_MX_EXPORT int mxHostScopeDepth(void);

// Counters for tests: live blocks of the host allocator (all scopes, depth 0
// included) and live arrays (every array made and not yet destroyed, elements
// of cells and structs included).
VORNALEK_MX_EXPORT size_t mxHostLiveBlocks(void);
VORNALEK_MX_EXPORT size_t mxHostLiveArrays(void);

// Test switch for allocation failures: from this call on, allocation number
// n (counted from 1) of libmx fails as if the heap refused it; 0 refuses
// none. Counted are the blocks of mxCalloc and mxMalloc and each record and
// storage block that the array functions (mxCreate*, mxDuplicateArray) take.
VORNALEK_MX_EXPORT void mxHostFailAllocation(size_t n);
// Allocations counted since the last mxHostFailAllocation.
VORNALEK_MX_EXPORT size_t mxHostAllocationCount(void);

}  // extern "C"

#endif
