// SPDX-License-Identifier: MIT
// The checks before a run over the data file's, the format's and the
// recording's own checks, in the order a front end tells them.
#include "host/preflight/preflight.h"

#include <algorithm>

#include "host/common/dialog_params.h"
#include "host/engine/hit_times.h"
#include "host/engine/time_tolerance.h"
#include "host/engine/window_rows.h"
#include "host/literal/echo_text.h"
#include "host/preflight/data_file_check.h"
#include "host/preflight/recording_report.h"
#include "host/preflight/same_file.h"

namespace vornalek::preflight {

namespace {

using cli::echoText;

// A file of the run that no data file or picture may take the place of.
struct RunFile {
    std::string name;
    std::string what;  // "the input file in.csv"
};

// The files of the run a data file would destroy, in the order they are
// told: the module, the input and times files, the picture, then the
// libraries the process has loaded.
std::vector<RunFile> filesOfTheRun(const RunFiles& files) {
    std::vector<RunFile> list;
    const auto add = [&list](const std::string& name, const char* what) {
        if (!name.empty() && name != "-") list.push_back({name, what + echoText(name)});
    };
    add(files.module, "the module ");
    add(files.input, "the input file ");
    add(files.times, "the times file ");
    add(files.picture, "the picture ");
    for (const std::string& library : loadedFiles()) {
        list.push_back({library, echoText(library) + ", a library this process has loaded"});
    }
    return list;
}

// The refusal of data file `name`, named by `who`, when it is a file of
// the run.
std::optional<Finding> overwriteRefusal(const std::string& who, const std::string& name,
                                        const std::vector<RunFile>& files) {
    for (const RunFile& file : files) {
        if (!sameFile(name, file.name)) continue;
        return Finding{kFileId,
                       who + " names the data file " + echoText(name) + ", which is " + file.what +
                           ": writing the data file would destroy it; name another data file",
                       Severity::callRefused};
    }
    return std::nullopt;
}

bool tuned(const RunToCheck& run, std::size_t index) {
    return std::any_of(run.tunings.begin(), run.tunings.end(),
                       [index](const TuningGiven& t) { return t.index == index; });
}

// The refusal of the given FILE_NAME, unless a tuning replaces it (the
// tuned name is the one the terminate call uses).
std::optional<Finding> givenFileRefusal(const RunToCheck& run, const std::vector<RunFile>& files) {
    if (tuned(run, FILE_NAME)) return std::nullopt;
    const mxArray* param = dialogParam(run.params, FILE_NAME);
    if (!param) return std::nullopt;
    if (auto problem = dataFileNameProblem(param, run.fileNameExample)) {
        return Finding{kHostId, paramLabel(FILE_NAME) + " " + *problem, Severity::runRefused};
    }
    const std::optional<std::string> name = blockText(param);
    if (!name) return std::nullopt;
    if (auto refusal = overwriteRefusal(paramLabel(FILE_NAME), *name, files)) return refusal;
    if (auto problem = dataFileProblem(*name)) {
        return Finding{kHostId, "cannot write the data file " + echoText(*name) + ": " + *problem,
                       Severity::runRefused};
    }
    return std::nullopt;
}

// The formats the block can print with: the given one and every tuned one,
// each once.
std::vector<std::string> formatsOfTheRun(const RunToCheck& run) {
    std::vector<std::string> formats;
    const auto add = [&formats](const mxArray* param) {
        const std::optional<std::string> format = blockText(param);
        if (format && std::find(formats.begin(), formats.end(), *format) == formats.end())
            formats.push_back(*format);
    };
    add(dialogParam(run.params, NUMBER_FORMAT));
    for (const TuningGiven& t : run.tunings) {
        if (t.index == NUMBER_FORMAT) add(t.value);
    }
    return formats;
}

void addFormatWarnings(const RunToCheck& run, std::vector<Finding>& findings) {
    const auto warn = [&findings](const char* id, std::optional<std::string> text) {
        if (text) findings.push_back({id, std::move(*text), Severity::warning});
    };
    // A tuned format is the one the terminate call uses, so it is left to
    // that call.
    if (const mxArray* format = dialogParam(run.params, NUMBER_FORMAT);
        format && !tuned(run, NUMBER_FORMAT)) {
        warn(kFormatId, replacedFormatWarning(format, run.typeId));
    }
    const std::vector<std::string> formats = formatsOfTheRun(run);
    for (const std::string& format : formats)
        warn(kNoValuesId, noValuesWarning(format, run.typeId));
    // One channel: the line end keeps the values apart.
    if (run.channels < 2) return;
    const std::optional<FormatValues> values =
        run.source ? inputValues(*run.source, run.typeId) : std::nullopt;
    for (const std::string& format : formats) {
        warn(kFormatId, fusedValuesWarning(format, run.typeId, values ? &*values : nullptr));
    }
}

}  // namespace

std::vector<Finding> checkBeforeRun(const RunToCheck& run) {
    const std::vector<RunFile> files = filesOfTheRun(run.files);
    if (auto refusal = givenFileRefusal(run, files)) return {*refusal};
    for (const TuningGiven& t : run.tunings) {
        if (t.index != FILE_NAME) continue;
        const std::optional<std::string> name = blockText(t.value);
        if (!name || name->empty()) continue;
        if (auto refusal = overwriteRefusal(t.label, *name, files)) return {*refusal};
    }
    std::vector<Finding> findings;
    addFormatWarnings(run, findings);
    return findings;
}

std::vector<Finding> checkPicture(const RunToCheck& run) {
    const std::string& picture = run.files.picture;
    if (picture.empty()) return {};
    const auto clash = [&picture](const std::string& other, const std::string& what) {
        return Finding{kFileId,
                       "the picture " + echoText(picture) + " is " + what + " " + echoText(other) +
                           "; draw it into another file",
                       Severity::callRefused};
    };
    std::vector<std::string> dataFiles;
    if (auto name = blockText(dialogParam(run.params, FILE_NAME))) dataFiles.push_back(*name);
    for (const TuningGiven& t : run.tunings) {
        if (t.index != FILE_NAME) continue;
        if (auto name = blockText(t.value)) dataFiles.push_back(*name);
    }
    for (const std::string& name : dataFiles) {
        if (!name.empty() && sameFile(picture, name)) return {clash(name, "the run's data file")};
    }
    const RunFiles& files = run.files;
    if (!files.input.empty() && files.input != "-" && sameFile(picture, files.input))
        return {clash(files.input, "the input file")};
    if (!files.times.empty() && sameFile(picture, files.times))
        return {clash(files.times, "the times file")};
    if (!files.module.empty() && sameFile(picture, files.module))
        return {clash(files.module, "the module")};
    if (auto problem = folderProblem(picture)) {
        return {Finding{kFileId, "cannot write the picture " + echoText(picture) + ": " + *problem,
                        Severity::callRefused}};
    }
    return {};
}

std::vector<Finding> lateTunings(const std::vector<TuningGiven>& tunings, double stop) {
    std::vector<Finding> findings;
    for (const TuningGiven& t : tunings) {
        if (engine::atOrBefore(t.time, stop)) continue;
        findings.push_back({kTuneId,
                            t.label + " at t = " + engine::formatTime(t.time) +
                                " comes after the stop time " + engine::formatTime(stop) +
                                " and is never applied",
                            Severity::warning});
    }
    return findings;
}

std::optional<Finding> memoryNotice(const std::vector<const mxArray*>& params, std::size_t channels,
                                    std::int32_t typeId) {
    const std::optional<engine::Window> window =
        engine::windowOf(dialogParam(params, TIME_WINDOW), dialogParam(params, SAMPLE_TIME));
    if (!window) return std::nullopt;
    const std::uint64_t bytes = bufferBytes(*window, channels, typeId);
    if (bytes <= kLargeBuffer || bytes > kBufferLimit) return std::nullopt;
    return Finding{kMemoryId, bufferAnnouncement(*window, channels, typeId), Severity::notice};
}

std::optional<FormatValues> inputValues(const engine::SignalSource& source, std::int32_t typeId) {
    constexpr std::size_t kMeasured = 100000;
    if (const auto* table = dynamic_cast<const engine::HoldTable*>(&source)) {
        FormatValues values = portValues(table->values(), true, typeId);
        if (values.values.size() > kMeasured) return boundsOf(values);
        return values;
    }
    if (dynamic_cast<const engine::BuiltinSignal*>(&source)) {
        const double a = engine::BuiltinSignal::kAmplitude;
        return portValues({-a, -1.0, 1.0, a}, false, typeId);
    }
    return std::nullopt;
}

}  // namespace vornalek::preflight
