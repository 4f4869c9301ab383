// SPDX-License-Identifier: MIT
// Where the bench finds the module by default: next to its own executable,
// or where an installation puts it; and how its manual page is read.
#ifndef VORNALEK_CLI_MODULE_PATH_H
#define VORNALEK_CLI_MODULE_PATH_H

#include <string>

namespace vornalek::cli {

// The module's file name on this platform: vornalek.mexa64, or
// vornalek.mexw32 on 32-bit and vornalek.mexw64 on 64-bit Windows.
const char* moduleFileName();

// The module file in the directory of the running executable or, when it
// is not there but in ../lib/vornalek from that directory (the installed
// layout: bin/vornalek-sim, lib/vornalek/), that one; argv0 is the fallback
// for finding the directory.
std::string defaultModulePath(const char* argv0);

// The command that shows the bench's manual page: "man -l DIR/vornalek-sim.1"
// when the page lies beside the running executable (a build tree), else
// "man vornalek-sim" (an installed tree, whose page man finds).
std::string manualPageCommand(const char* argv0);

}  // namespace vornalek::cli

#endif
