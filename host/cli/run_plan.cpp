// SPDX-License-Identifier: MIT
// Planning a run: the command line's literals, times, tunings and picture
// read and checked before the module is loaded, and the picture of a
// successful run from the same arrays.
#include "host/cli/run_plan.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>

#include "block/number_format.h"
#include "gateway/block_contract.h"
#include "gateway/protocol.h"
#include "host/cli/data_rows.h"
#include "host/cli/picture_file.h"
#include "host/cli/usage_error.h"
#include "host/common/dialog_params.h"
#include "host/engine/hit_times.h"
#include "host/engine/stop_time.h"
#include "host/engine/time_tolerance.h"
#include "host/literal/echo_text.h"
#include "host/literal/input_files.h"
#include "host/preflight/data_file_check.h"

namespace vornalek::cli {

namespace {

using engine::formatTime;
using preflight::blockText;

// The hit times of a times file, on the input table's rules: a first line
// of column names skipped and told, a file of no time refused.
std::vector<double> readTimesFile(const std::string& path, std::ostream& notices) {
    std::ifstream in = openInput(path, "times file");
    std::size_t headerLine = 0;
    std::vector<double> times;
    try {
        times = readTimes(in, static_cast<std::size_t>(engine::kDefaultMaxHits), &headerLine);
    } catch (const InputFileError& e) {
        throw UsageError(echoText(path) + ": " + e.what());
    }
    if (headerLine != 0) {
        notices << "vornalek-sim: " << echoText(path) << ": line " << headerLine
                << " holds no number; skipped as the column names\n";
    }
    if (times.empty()) throw UsageError(echoText(path) + ": the times file has no time");
    return times;
}

// The value of parameter `index` at the end of a run that stops at `stop`:
// the latest tuning of it at or before the stop, else the given value (a
// tuning after the stop is never applied).
const mxArray* tunedValue(const std::vector<TuneRequest>& tunes, std::size_t index,
                          const mxArray* given, double stop) {
    const mxArray* value = given;
    double latest = -std::numeric_limits<double>::infinity();
    for (const TuneRequest& tune : tunes) {
        if (tune.index == index && tune.time <= stop && tune.time >= latest) {
            value = tune.value.get();
            latest = tune.time;
        }
    }
    return value;
}

double firstElement(const mxArray* a, const char* what) {
    if (!mxIsDouble(a) || mxIsComplex(a) || mxGetNumberOfElements(a) == 0) {
        throw UsageError(std::string("--plot: ") + what + " is not a real double");
    }
    return mxGetPr(a)[0];
}

}  // namespace

preflight::RunToCheck runToCheck(const RunPlan& plan) {
    preflight::RunToCheck check;
    for (const ArrayPtr& param : plan.params) check.params.push_back(param.get());
    for (std::size_t i = 0; i < plan.tunes.size(); ++i) {
        const std::string label = "--tune \"" + echoText(plan.tuneTexts.at(i)) + "\"";
        check.tunings.push_back(
            {plan.tunes[i].time, plan.tunes[i].index, plan.tunes[i].value.get(), label});
    }
    check.files = {plan.module, plan.inputFile, plan.timesFile, plan.picture.value_or("")};
    return check;
}

std::ifstream openInput(const std::string& path, const char* what) {
    // A folder opens as a file but cannot be read as one.
    std::error_code folderError;
    if (std::filesystem::is_directory(path, folderError)) {
        throw UsageError("cannot open the " + std::string(what) + " " + echoText(path) + ": " +
                         std::strerror(EISDIR));
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Memory running out is no fault of the command line.
        if (errno == ENOMEM) throw std::bad_alloc();
        const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : "";
        throw UsageError("cannot open the " + std::string(what) + " " + echoText(path) + reason);
    }
    return in;
}

RunPlan planRun(const RunCommandOptions& options, std::ostream& notices) {
    RunPlan plan;
    plan.module = options.module;
    plan.inputFile = options.inputFile;
    plan.timesFile = options.timesFile;
    plan.tuneTexts = options.tunes;
    plan.quiet = options.quiet;
    plan.picture = options.picture;
    if (plan.picture) pictureKindOf(*plan.picture);
    plan.params = parseLiterals(options.params, "parameter P", 0);
    // The picture is checked against the files of the run, the data files
    // of the tunings among them, before anything else is read; and a
    // picture that cannot be drawn is told before the run, not after it.
    if (plan.picture) {
        for (const std::string& text : options.tunes) plan.tunes.push_back(parseTune(text));
        for (const preflight::Finding& finding : preflight::checkPicture(runToCheck(plan))) {
            if (finding.refuses()) throw UsageError(finding.text);
        }
        if (!gnuplotOnPath()) throw RunRefused(missingGnuplot(*plan.picture));
    }

    engine::RunSettings& settings = plan.settings;
    settings.start = parseTime(options.start, "--start");
    const engine::DefaultStop stopDefault =
        engine::defaultStop(dialogParam(plan.params, TIME_WINDOW));
    if (!options.stop.empty()) {
        settings.stop = parseTime(options.stop, "--stop");
    } else {
        settings.stop = stopDefault.time;
        plan.stopSource = stopDefault.windowEnd
                              ? std::string("the stop time is the window's end")
                              : "the stop time is the default " + formatTime(settings.stop);
    }
    if (!options.timesFile.empty()) {
        if (options.spanGiven) {
            throw UsageError(
                "--times gives the hit times; --start and --stop do not apply with it");
        }
        settings.hitTimes = readTimesFile(options.timesFile, notices);
    } else if (auto problem = engine::checkSpan(settings.start, settings.stop)) {
        if (options.stop.empty()) {
            const std::string end =
                stopDefault.windowEnd ? "the window's end" : formatTime(settings.stop);
            *problem += "; without --stop the run stops at " + end;
        }
        throw UsageError(*problem);
    }
    for (std::size_t i = 0; i < options.tunes.size(); ++i) {
        const std::string& text = options.tunes[i];
        if (!plan.picture) plan.tunes.push_back(parseTune(text));
        const TuneRequest& tune = plan.tunes[i];
        if (tune.index >= plan.params.size()) {
            const std::size_t n = plan.params.size();
            throw UsageError("--tune \"" + echoText(text) + "\": there is no parameter P" +
                             std::to_string(tune.index) + " among the " + std::to_string(n) +
                             " given" + (n > 0 ? " (P0 to P" + std::to_string(n - 1) + ")" : ""));
        }
        settings.tunings.push_back({tune.time, tune.index, tune.value.get(), 0});
    }
    if (options.timesFile.empty()) {
        for (const preflight::Finding& finding :
             preflight::lateTunings(runToCheck(plan).tunings, settings.stop)) {
            notices << "vornalek-sim: warning: " << finding.text << '\n';
        }
    }
    return plan;
}

PlotRequest plotRequestOfRun(const RunPlan& plan) {
    const std::vector<ArrayPtr>& params = plan.params;
    const std::vector<TuneRequest>& tunes = plan.tunes;
    const double stop = plan.settings.stop;
    PlotRequest request;
    request.picture = plan.picture.value_or("");
    request.start = firstElement(tunedValue(tunes, TIME_WINDOW, params.at(TIME_WINDOW).get(), stop),
                                 "TIME_WINDOW");
    request.ts = firstElement(tunedValue(tunes, SAMPLE_TIME, params.at(SAMPLE_TIME).get(), stop),
                              "SAMPLE_TIME");
    const std::optional<std::string> name =
        blockText(tunedValue(tunes, FILE_NAME, params.at(FILE_NAME).get(), stop));
    if (!name) throw UsageError("--plot: FILE_NAME is not text");
    request.dataFile = *name;
    // The values as the run's format wrote them, in the port's type, when
    // the block printed with it (its own check of the format); its default
    // formats write decimals.
    // The type the run's block declared; before a run, the one OUTPUT_TYPE selects.
    const std::int32_t typeId =
        plan.outputType ? *plan.outputType : outputTypeOf(params.at(OUTPUT_TYPE).get());
    if (typeId >= OUTPUT_DOUBLE && typeId <= OUTPUT_BOOLEAN) request.typeId = typeId;
    if (const auto format =
            blockText(tunedValue(tunes, NUMBER_FORMAT, params.at(NUMBER_FORMAT).get(), stop))) {
        if (numberFormatArgument(format->c_str(), typeId) >= 0) request.form = valueFormOf(*format);
    }
    return request;
}

}  // namespace vornalek::cli
