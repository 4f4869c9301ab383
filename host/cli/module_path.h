// Where the bench finds the module by default: next to its own executable.
#ifndef VORNALEK_CLI_MODULE_PATH_H
#define VORNALEK_CLI_MODULE_PATH_H

#include <string>

namespace vornalek::cli {

// The module's file name on this platform: vornalek.mexa64, or
// vornalek.mexw32 on Windows.
const char* moduleFileName();

// The module file in the directory of the running executable; argv0 is the
// fallback for finding that directory.
std::string defaultModulePath(const char* argv0);

}  // namespace vornalek::cli

#endif
