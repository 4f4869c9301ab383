// SPDX-License-Identifier: MIT
// The module as a host loads it: dlopen of its file, mexFunction looked up
// by name. The path comes from the build (VORNALEK_MODULE_PATH).
#ifndef VORNALEK_TESTS_MODULE_LOADED_MODULE_H
#define VORNALEK_TESTS_MODULE_LOADED_MODULE_H

#include "host/include/mex_call.h"

namespace vornalek::test {

// Path of the module file under test.
const char* modulePath();

// The module's mexFunction; the module stays loaded for the process.
// Null (with the loader's message on stderr) when it cannot be loaded.
mexFunctionHandle moduleMexFunction();

}  // namespace vornalek::test

#endif
