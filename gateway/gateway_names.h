// SPDX-License-Identifier: MIT
// Fixed names and texts of the gateway: the S-function name, the caller
// label of the argument messages and the size of the message buffer.
#ifndef VORNALEK_GATEWAY_NAMES_H
#define VORNALEK_GATEWAY_NAMES_H

// The S-function name; the module file carries the same base name.
#define S_FUNCTION_NAME "vornalek"

// Put in place of %s in the argument messages of a sizes call.
#define CALLER_LABEL "MEX level2 S-function \"" S_FUNCTION_NAME "\""

// Every formatted message fits this buffer, its terminating zero included.
#define MESSAGE_BUFFER_SIZE 256

// Raised when the host allocator cannot give the gateway its records.
#define MSG_NO_MEMORY CALLER_LABEL " could not allocate memory"

#endif
