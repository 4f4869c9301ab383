// SPDX-License-Identifier: MIT
// The texts a user sees from the recorder block: its dialog parameter
// checks, its capture and its writer.
#ifndef VORNALEK_TESTS_BLOCK_MESSAGES_H
#define VORNALEK_TESTS_BLOCK_MESSAGES_H

namespace vornalek::test {

// The dialog parameters' checks.
inline const char* const kRealFinite = "Parameters must be real finite vectors";
inline const char* const kScalar = "The parameter must be a scalar";
inline const char* const kChannels = "The number of channels must be greater than zero";
inline const char* const kTwoElements = "[T_start T_end] must be a two element vector";
inline const char* const kNonNegative = "[T_start T_end] must be non negative";
inline const char* const kOrder = "T_end must be greater than T_start";
inline const char* const kSampling = "The sampling time must be greater than zero";
inline const char* const kType = "The output type must be an integer between 0 and 8";

// The capture and the writer.
inline const char* const kStartAlloc = "Error in mdlStart : could not allocate memory";
inline const char* const kStartType = "Error in mdlStart : input port type unrecognized";
inline const char* const kOutputType = "Error in mdlOutput : input port type unrecognized";
inline const char* const kTerminateAlloc = "Error in mdlTerminate : could not allocate memory";
inline const char* const kTerminateType = "Error in mdlTerminate : input port type unrecognized";
inline const char* const kOpenFailed = "Could not open the data file";
inline const char* const kWriteFailed = "Could not write the data file";
inline const char* const kFormatFallback =
    "The number format does not fit the output type; the default format was used";

}  // namespace vornalek::test

#endif
