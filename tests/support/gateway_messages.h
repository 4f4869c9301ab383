// SPDX-License-Identifier: MIT
// The texts a user sees from the gateway: the argument messages of a sizes
// call, with the caller label in place, and the dispatcher's messages.
#ifndef VORNALEK_TESTS_GATEWAY_MESSAGES_H
#define VORNALEK_TESTS_GATEWAY_MESSAGES_H

#include <string>
#include <utility>

namespace vornalek::test {

inline const std::string kCallerLabel = "MEX level2 S-function \"vornalek\"";
inline const std::string kTooFewRhs =
    kCallerLabel + " must be called with at least 4 right hand arguments";
inline const std::string kTooManyLhs = kCallerLabel + " called with too many left hand arguments";
inline const std::string kFlagInteger =
    "The 4th right hand argument, FLAG, passed to " + kCallerLabel + " must be an integer";
inline const std::string kInvalidFlagPassed = "Invalid flag passed to " + kCallerLabel;
inline const std::string kGatewayAlloc = kCallerLabel + " could not allocate memory";

inline std::string nameMismatch(const std::string& modelName) {
    return "S-function name mismatch. Name in source is \"#define S_FUNCTION_NAME vornalek\", "
           "whereas name of the S-function MEX file is \"" +
           modelName + "\". The source needs to be updated";
}

inline const std::string kInvalidFlag = "Invalid flag encountered in simulink";
inline const std::string kZeroCrossings =
    "To have nonsampled zero crossings, you must define MDL_ZERO_CROSSINGS and have a "
    "mdlZeroCrossings routine";
inline const std::string kVarHit =
    "To have a variable sample time, you must define MDL_GET_TIME_OF_NEXT_VAR_HIT and add a "
    "mdlGetTimeOfNextVarHit routine";

inline std::string unexpected(const std::string& method) { return "Unexpected call to " + method; }

// Every flag whose method sits in a slot or secondary-table entry that the
// dispatcher tests, with the method its message names when that is empty.
inline const std::pair<double, const char*> kSlotFlags[] = {
    {111, "mdlSetWorkWidths"},
    {112, "mdlCheckParameters"},
    {113, "mdlSetInputPortDataType"},
    {114, "mdlSetOutputPortDataType"},
    {115, "mdlSetInputPortWidth"},
    {116, "mdlSetOutputPortWidth"},
    {120, "mdlSetInputPortComplexSignal"},
    {121, "mdlSetOutputPortComplexSignal"},
    {122, "mdlSetInputPortSampleTime"},
    {123, "mdlSetOutputPortSampleTime"},
    {126, "mdlSetInputPortDimensionInfo"},
    {127, "mdlSetOutputPortDimensionInfo"},
    {128, "mdlSetInputPortFrameData"},
    {131, "mdlSetDefaultPortDimensionInfo"},
    {132, "mdlSetDefaultPortDataTypes"},
    {133, "mdlSetDefaultPortComplexSignals"},
    {142, "mdlInitializePropagationPass"},
};

}  // namespace vornalek::test

#endif
