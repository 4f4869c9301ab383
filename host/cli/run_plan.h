// SPDX-License-Identifier: MIT
// The run command in two steps: planRun reads and checks everything the
// command line says without loading the module (the literals, the times,
// the tunings, the picture of --plot), and runCommand simulates the plan.
#ifndef VORNALEK_CLI_RUN_PLAN_H
#define VORNALEK_CLI_RUN_PLAN_H

#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/commands.h"
#include "host/cli/plot.h"
#include "host/common/array_ptr.h"
#include "host/engine/simulation.h"
#include "host/preflight/preflight.h"

namespace vornalek::cli {

// A run refused before the module is loaded for a reason outside the
// command line (gnuplot missing for --plot): status 1, its message on the
// bench's last line.
class RunRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RunPlan {
    std::string module;
    std::vector<ArrayPtr> params;    // the dialog parameters, P0 on
    std::vector<TuneRequest> tunes;  // in the order given
    // start, stop, the hit times of --times, the tunings (borrowing the
    // arrays of `tunes`).
    engine::RunSettings settings;
    // Where the stop time came from, for the messages about the span:
    // empty when --stop gave it.
    std::string stopSource;
    std::string inputFile;               // empty: the built-in signal
    std::string timesFile;               // empty: the grid of the block's sample time
    std::vector<std::string> tuneTexts;  // the --tune words, as `tunes`
    bool quiet = false;
    std::optional<std::string> picture;  // run --plot
    // The input port's type id, as the block declared it in the run.
    std::optional<std::int32_t> outputType;
};

// The plan of a run: every literal, time, tuning and file of the command
// line read and checked, in the order the bench has always checked them
// (with --plot, the picture and the tunings first). Warnings about the
// plan (a tuning after the stop time) go to `notices` as they are found.
// Throws UsageError, RunRefused.
RunPlan planRun(const RunCommandOptions& options, std::ostream& notices);

// The run as the checks before it see it: its parameters, tunings and
// files (the output type, width and input are the sizes call's to tell).
preflight::RunToCheck runToCheck(const RunPlan& plan);

// A file the run reads, opened; `what` names it in the UsageError of a
// file that cannot be opened ("the input file 'in.csv': ...").
std::ifstream openInput(const std::string& path, const char* what);

// A whole simulation of the plan's block; the exit status (see commands.h).
// The run's callbacks (progress, rows reached, stop request) are set in
// the plan's settings.
int runCommand(RunPlan& plan);

// The picture of a successful run: its data file, T_start, sample time and
// number format as the last tunings at or before the stop time left them,
// the values read in the run's output type.
// Throws UsageError.
PlotRequest plotRequestOfRun(const RunPlan& plan);

}  // namespace vornalek::cli

#endif
