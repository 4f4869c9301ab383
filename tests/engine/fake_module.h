// SPDX-License-Identifier: MIT
// Control of the fake module, a shared library whose mexFunction records
// the calls it receives, for observing the engine's order of calls.
#ifndef VORNALEK_TESTS_FAKE_MODULE_H
#define VORNALEK_TESTS_FAKE_MODULE_H

extern "C" {

// How the fake answers. The fake fails the `failAt`-th call (from 1) of
// flag `failFlag` (0: the sizes call): by storing "fake failure" in the
// error status, or by raising "fake raised" when `raise` is set.
struct FakeScript {
    int failFlag;
    int failAt;
    int raise;
    int declaredParams;  // sizes entry 7
    int width;           // input port width
    int dataType;        // input port data type
    double sampleTime;   // set at flag 101, times (B + 1) for block B
    double offsetTime;
    int failTerminate;  // store "terminate failure" at flag 107
};

typedef void (*FakeResetFn)(const FakeScript* script);
typedef const char* (*FakeLogFn)(void);

// Starts afresh with this script and an empty log.
void fakeModuleReset(const FakeScript* script);

// The calls received since the reset, separated by spaces. Each is
// "B:sizes" or "B:FLAG", B being the block's number in order of its first
// sizes call; an outputs call adds "@T" and, for double inputs, the values
// read through the signal references: "0:104@0.1[1,2]".
const char* fakeModuleLog(void);
}

#endif
