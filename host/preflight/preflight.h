// SPDX-License-Identifier: MIT
// The checks before a run, one list for every front end (the bench, Octave's
// vornalek_sim, the Xcos block): each finding an identifier, a text and how
// grave it is, which each front end renders in its own words (the bench as
// a line and an exit status, Octave as an error or a warning with the
// identifier). Nothing of the run is overwritten: a data file that would
// take the place of a file the run reads, runs or draws is refused.
#ifndef VORNALEK_PREFLIGHT_PREFLIGHT_H
#define VORNALEK_PREFLIGHT_PREFLIGHT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/engine/signal_source.h"
#include "host/include/mx_api.h"
#include "host/preflight/format_check.h"

namespace vornalek::preflight {

// The identifiers of the findings (Octave's error and warning identifiers).
// A data file or picture that would overwrite a file of the run.
inline constexpr const char* kFileId = "vornalek:file";
// A data file the block cannot write: the host refuses the run.
inline constexpr const char* kHostId = "vornalek:host";
// A number format whose values cannot be told apart, or that the block
// replaces with its default.
inline constexpr const char* kFormatId = "vornalek:format";
// A number format that writes no values.
inline constexpr const char* kNoValuesId = "vornalek:novalues";
// The memory a large recording takes.
inline constexpr const char* kMemoryId = "vornalek:memory";
// A tuning that no hit reaches.
inline constexpr const char* kTuneId = "vornalek:tune";

enum class Severity {
    notice,       // told as a fact (the memory a recording takes); the run goes on
    warning,      // told as a warning; the run goes on
    runRefused,   // the run cannot go (the bench's status 1, Octave's host refusal)
    callRefused,  // the call asks for what must not be done (status 2, an Octave error)
};

struct Finding {
    const char* id;
    std::string text;
    Severity severity;
    bool refuses() const { return severity >= Severity::runRefused; }
};

// A tuning of a dialog parameter, as the front end's user gave it.
struct TuningGiven {
    double time = 0.0;
    std::size_t index = 0;
    const mxArray* value = nullptr;  // borrowed
    std::string label;               // how the user names it: --tune "0.5:3='b.txt'"
};

// The files of a run besides its data files; an empty name is none.
struct RunFiles {
    std::string module;
    std::string input;
    std::string times;
    std::string picture;
};

// What a run is, as the checks see it after the sizes call.
struct RunToCheck {
    std::vector<const mxArray*> params;  // borrowed
    std::vector<TuningGiven> tunings;
    RunFiles files;
    std::int32_t typeId = -1;  // the input port's data type
    std::size_t channels = 0;  // the input port's width
    const engine::SignalSource* source = nullptr;
    // A data file name as this front end's user types it, for the hint of
    // a FILE_NAME that names none.
    std::string fileNameExample = "\"'rec.txt'\"";
};

// The findings before the first engine call: at most one refusal, which
// then is all there is (the given FILE_NAME names no file or one that
// cannot be written, or a data file, given or tuned, is a file of the run:
// the module, a library this process has loaded, the input or times file,
// the picture); else the warnings of the formats, given and tuned, in
// order. A tuned name is checked only against the files of the run; its
// other problems are the terminate call's to tell.
std::vector<Finding> checkBeforeRun(const RunToCheck& run);

// The findings about the picture of a run, before the module is loaded: a
// picture that is one of the run's files (its data files, given or tuned,
// the input and times files, the module), or whose folder cannot take it.
std::vector<Finding> checkPicture(const RunToCheck& run);

// Warnings for the tunings that come after the stop time `stop`, which no
// hit reaches (for a run on the grid of its sample time; given hit times
// reach any tuning).
std::vector<Finding> lateTunings(const std::vector<TuningGiven>& tunings, double stop);

// Told once the run's hits are accepted, just before the start call: the
// memory a large recording takes.
std::optional<Finding> memoryNotice(const std::vector<const mxArray*>& params, std::size_t channels,
                                    std::int32_t typeId);

// The values the input can hand to the format: all of a table's (its
// bounds when too many to measure each), bounds for the built-in signal.
std::optional<FormatValues> inputValues(const engine::SignalSource& source, std::int32_t typeId);

}  // namespace vornalek::preflight

#endif
