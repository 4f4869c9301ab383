// SPDX-License-Identifier: MIT
// Control of the block's fault seam in the test build (block/io_seam.h):
// which call of a kind fails, or has an action run before it, and how many
// calls of each kind were made. The fault module exports these functions
// beside mexFunction.
#ifndef VORNALEK_TESTS_FAULTS_SEAM_CONTROL_H
#define VORNALEK_TESTS_FAULTS_SEAM_CONTROL_H

#include <cstdint>

#define VORNALEK_SEAM_EXPORT __attribute__((visibility("default")))

extern "C" {

typedef void (*SeamAction)(void* context);

// From now on call `n` (counted from 1) of `kind` fails; 0 fails none.
// Restarts the counts of every kind and removes an action.
VORNALEK_SEAM_EXPORT void blockSeamFailCall(int kind, int64_t n);

// From now on `action` runs just before call `n` of `kind`, which then goes
// ahead; no call fails. Restarts the counts of every kind.
VORNALEK_SEAM_EXPORT void blockSeamActBeforeCall(int kind, int64_t n, SeamAction action,
                                                 void* context);

// Calls of `kind` made since the last of the two functions above.
VORNALEK_SEAM_EXPORT int64_t blockSeamCalls(int kind);

// What became of the call to fail since then: not made yet, made and
// refused (the block must tell it), or made and refused where the block
// absorbs the refusal (a call it marks benign).
enum { SEAM_NOT_REFUSED = 0, SEAM_REFUSED = 1, SEAM_REFUSED_BENIGN = 2 };
VORNALEK_SEAM_EXPORT int blockSeamRefusal(void);

// Runs at each refusal, before the block sees it: a debugger's breakpoint.
void blockSeamRefusing(int kind, int64_t call, bool benign);

typedef void (*BlockSeamFailCallFn)(int, int64_t);
typedef void (*BlockSeamActBeforeCallFn)(int, int64_t, SeamAction, void*);
typedef int64_t (*BlockSeamCallsFn)(int);
typedef int (*BlockSeamRefusalFn)(void);
}

#endif
