// SPDX-License-Identifier: MIT
// Pictures of data files: one line per channel against the time of each
// row, drawn by gnuplot into a PNG or SVG file.
#ifndef VORNALEK_CLI_PLOT_H
#define VORNALEK_CLI_PLOT_H

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "host/cli/commands.h"
#include "host/cli/data_rows.h"
#include "host/cli/picture_file.h"

namespace vornalek::cli {

struct PlotRequest {
    std::string dataFile;
    double start = 0.0;                  // time of row 0
    double ts = 0.0;                     // time from one row to the next
    std::string picture;                 // the PNG or SVG file to write
    std::optional<ValueForm> form;       // how the values were written; none: decimals
    std::optional<std::int32_t> typeId;  // the output type the values were written from
};

// Writes the gnuplot script that draws the rows as a picture of the kind
// on gnuplot's standard output to `out`: the data inline, the data file's
// name as the title in escapes that no character of the name can end, and
// for rows without a finite value, axes of their own and a label saying
// so. The picture's name is not in it. False when a write fails.
bool writePlotScript(std::FILE* out, const PlotRequest& request, PictureKind kind,
                     const DataRows& rows);

// The plot command: reads the data file and runs gnuplot (found on PATH).
// Returns 0, or 1 with a message when gnuplot is missing or fails or the
// picture cannot be written; a data file that cannot be read or a picture
// name that is refused is a UsageError.
int plotCommand(const PlotRequest& request);

// The form of the plot command's --format, given bare ('%x ') or quoted
// as run takes NUMBER_FORMAT ("'%x '"). Throws UsageError when the format
// has no conversion whose values can be read back.
ValueForm plotFormatOption(const std::string& text);

// The output type id of the plot command's --type, a type's name. Throws
// UsageError for another word.
std::int32_t plotTypeOption(const std::string& name);

// Whether gnuplot is on PATH (a run with --plot asks before the run), and
// what the bench says when it is not, naming `picture`.
bool gnuplotOnPath();
std::string missingGnuplot(const std::string& picture);

}  // namespace vornalek::cli

#endif
