// SPDX-License-Identifier: MIT
// Calling a mexFunction as the host does, through mexHostCall: sizes and
// command-line calls that hand back a message or the sizes vector, and
// engine calls that carry a SimStruct and a flag argument.
#ifndef VORNALEK_TESTS_MODULE_CALLS_H
#define VORNALEK_TESTS_MODULE_CALLS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/include/mex_call.h"
#include "host/include/mx_api.h"

namespace vornalek::test {

// What a sizes or command-line call handed back.
struct SizesAnswer {
    std::optional<std::string> message;        // the text it raised
    std::optional<std::vector<double>> sizes;  // the 38 entries in plhs[0]
    bool otherSlotsWritten = false;            // a left-hand slot past the first was filled
};

// Calls fn with nlhs and the right-hand arguments; plhs has max(nlhs, 1) + 1
// slots, all null before the call.
SizesAnswer sizesCall(mexFunctionHandle fn, int nlhs, const std::vector<const mxArray*>& prhs);

// What an engine call left behind.
struct EngineAnswer {
    std::optional<std::string> message;  // raised through mexErrMsgTxt (never expected)
    bool firstSlotWritten = false;       // plhs[0] changed
    bool simstructSlotWritten = false;   // plhs[1] changed
};

// An engine call with count of left-hand arguments -1: plhs[1] holds S,
// the right-hand arguments are three nulls and the flag argument, of which
// only the first nrhs are passed.
EngineAnswer engineCall(mexFunctionHandle fn, void* S, const mxArray* flag, int nrhs = 4);

// The address of a SimStruct as a handshake carries it.
double addressAsDouble(const void* S);

// Level-2 version value of the handshake.
constexpr double kVersionLevel2 = 5200229.0;

}  // namespace vornalek::test

#endif
