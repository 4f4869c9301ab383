// SPDX-License-Identifier: MIT
// Pictures of data files: one line per channel against the time of each
// row, drawn by gnuplot into a PNG file.
#ifndef VORNALEK_CLI_PLOT_H
#define VORNALEK_CLI_PLOT_H

#include <istream>
#include <string>
#include <vector>

#include "host/cli/commands.h"

namespace vornalek::cli {

struct PlotRequest {
    std::string dataFile;
    double start = 0.0;   // time of row 0
    double ts = 0.0;      // time from one row to the next
    std::string picture;  // the PNG file to write
};

// The numbers of each line of a data file: every number a line holds, in
// order, whatever stands between them. Every line must hold as many as the
// first. Throws UsageError naming the line.
std::vector<std::vector<double>> readDataRows(std::istream& in, const std::string& name);

// The gnuplot script that draws the rows: the data inline, the picture's
// and the data file's names as gnuplot texts that nothing in them can end.
std::string plotScript(const PlotRequest& request, const std::vector<std::vector<double>>& rows);

// The plot command: reads the data file and runs gnuplot (found on PATH).
// Returns 0, or 1 with a message when gnuplot is missing or fails; a data
// file that cannot be read is a UsageError.
int plotCommand(const PlotRequest& request);

// Whether gnuplot is on PATH; when it is not, says so on standard error,
// naming `picture`, as plotCommand does (a run with --plot asks first).
bool gnuplotFound(const std::string& picture);
void reportMissingGnuplot(const std::string& picture);

// The picture of a successful run: its data file, T_start and sample time
// as the last tunings left them.
PlotRequest plotRequestOfRun(const RunCommandOptions& run, const std::string& picture);

}  // namespace vornalek::cli

#endif
