// SPDX-License-Identifier: MIT
// The bench's three commands. Each returns the exit status: 0 on success,
// 1 when the module raised a message or the simulation failed; usage
// errors are thrown as UsageError (status 2), an unloadable module as
// engine::ModuleError (status 1).
#ifndef VORNALEK_CLI_COMMANDS_H
#define VORNALEK_CLI_COMMANDS_H

#include <optional>
#include <string>
#include <vector>

namespace vornalek::cli {

enum ExitStatus : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// vornalek([], [], [], 0, P...): prints the sizes vector.
int sizesCommand(const std::string& module, const std::vector<std::string>& params);

// One raw call with these right-hand arguments and nlhs left-hand
// arguments; prints what comes back.
int callCommand(const std::string& module, int nlhs, const std::vector<std::string>& args);

struct RunCommandOptions {
    std::string module;
    std::string start = "0";
    std::string stop;        // empty: the window's end, or 10 (engine::defaultStop)
    bool spanGiven = false;  // --start or --stop on the command line
    std::string inputFile;   // empty: the built-in signal
    std::string timesFile;   // empty: the grid of the block's sample time
    std::vector<std::string> tunes;
    std::vector<std::string> params;
    bool quiet = false;                  // no summary line
    std::optional<std::string> picture;  // run --plot: drawn after a successful run
};
// A whole simulation of one block: planRun and runCommand (run_plan.h).

}  // namespace vornalek::cli

#endif
