// SPDX-License-Identifier: MIT
// The texts a user sees from the recorder block's capture and writer.
#ifndef VORNALEK_TESTS_BLOCK_MESSAGES_H
#define VORNALEK_TESTS_BLOCK_MESSAGES_H

namespace vornalek::test {

inline const char* const kStartAlloc = "Error in mdlStart : could not allocate memory";
inline const char* const kTerminateAlloc = "Error in mdlTerminate : could not allocate memory";
inline const char* const kTerminateType = "Error in mdlTerminate : input port type unrecognized";
inline const char* const kOpenFailed = "Could not open the data file";
inline const char* const kWriteFailed = "Could not write the data file";
inline const char* const kFormatFallback =
    "The number format does not fit the output type; the default format was used";

}  // namespace vornalek::test

#endif
