// SPDX-License-Identifier: MIT
// The run command's second step: a whole simulation of the planned block
// of the module, fed by an input file or the built-in signal, with the
// plan's hit times and tunings, and what the bench tells of it.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "block/number_format.h"
#include "gateway/block_contract.h"
#include "host/cli/arguments.h"
#include "host/cli/commands.h"
#include "host/cli/data_file_check.h"
#include "host/cli/format_check.h"
#include "host/cli/output.h"
#include "host/cli/progress.h"
#include "host/cli/recording_report.h"
#include "host/cli/run_plan.h"
#include "host/cli/stop_signals.h"
#include "host/cli/usage_error.h"
#include "host/common/plural.h"
#include "host/engine/engine_flags.h"
#include "host/engine/module_loader.h"
#include "host/engine/simulation.h"
#include "host/engine/standin_boundary.h"
#include "host/engine/time_tolerance.h"
#include "host/engine/window_rows.h"
#include "host/literal/echo_text.h"
#include "host/literal/input_files.h"

namespace vornalek::cli {

namespace {

using engine::formatTime;

// After the parameter check's message on OUTPUT_TYPE, which counts the
// block's type ids 0 to 8: the codes a user types.
constexpr const char* kOutputTypeCodes =
    "OUTPUT_TYPE (P5) takes the codes 0 to 9 that run --help lists; the block's 0 to 8 are its "
    "type ids, OUTPUT_TYPE - 0.7 truncated";
std::unique_ptr<engine::SignalSource> readInputFile(const std::string& path, std::size_t channels) {
    // "-" is standard input, as for other programs.
    std::ifstream file;
    if (path != "-") file = openInput(path, "input file");
    std::istream& in = path == "-" ? std::cin : file;
    try {
        InputTable table = readInputCsv(in, channels);
        if (table.headerLine != 0) {
            std::cerr << "vornalek-sim: " << echoText(path) << ": line " << table.headerLine
                      << " holds no number; skipped as the column names\n";
        }
        return std::make_unique<engine::HoldTable>(table.channels, std::move(table.times),
                                                   std::move(table.values));
    } catch (const InputFileError& e) {
        throw UsageError(echoText(path) + ": " + e.what());
    } catch (const std::invalid_argument& e) {
        throw UsageError(echoText(path) + ": " + e.what());
    }
}

// The data file the block names now, tunings applied.
std::optional<std::string> currentDataFile(const engine::BlockInstance& block) {
    const auto& params = block.record().params();
    std::optional<std::string> name =
        params.size() > FILE_NAME ? blockText(params[FILE_NAME]) : std::nullopt;
    if (!name || name->empty()) return std::nullopt;
    return name;
}

// Why the terminate call failed, as the host can see it: the data file
// and why it could not be opened or written (the reason the host can see,
// else what the block said of the file), or the default format the file
// was written with; nothing for another message.
std::optional<std::string> terminateFailure(const std::string& message,
                                            const engine::BlockInstance& block) {
    const auto& params = block.record().params();
    const mxArray* nameParam = params.size() > FILE_NAME ? params[FILE_NAME] : nullptr;
    const std::optional<std::string> name = blockText(nameParam);
    if (message == MSG_FORMAT && name) {
        return echoText(*name) + " was written with the default format '" +
               echoText(defaultNumberFormat(block.record().inputDataType())) + "'";
    }
    const bool opening = message == MSG_OPEN;
    if (!opening && message != MSG_WRITE) return std::nullopt;
    if (auto problem = dataFileNameProblem(nameParam)) return "FILE_NAME (P3) " + *problem;
    if (!name) return std::nullopt;
    if (auto problem = dataFileProblem(*name)) return echoText(*name) + ": " + *problem;
    return echoText(*name) + (opening ? ": the data file could not be opened"
                                      : ": the data file could not be written");
}

// Where a failing call was made, as the line before its message. A failed
// terminate call names the data file and the reason the host can see.
std::string failureContext(const engine::RunReport& report, const engine::BlockInstance& block) {
    const engine::FailurePoint& where = *report.where;
    const std::string call = std::string("the ") + engine::flagName(where.flag) + " call";
    if (where.flag == FLAG_SIZES) return call + " failed:";
    const std::string flag = " (flag " + std::to_string(where.flag) + ")";
    if (where.flag == FLAG_TERMINATE) {
        if (auto failure = terminateFailure(report.outcome.message, block))
            return call + flag + " failed: " + *failure;
        return call + flag + " failed with the block's message:";
    }
    if (where.time)
        return "the simulation stopped at t = " + formatTime(*where.time) + " in " + call + flag +
               ":";
    return "the simulation stopped in " + call + flag + ":";
}

// The buffer the block's window asks for, when that is what it could not
// allocate.
std::optional<std::string> startFailureDetail(const engine::RunReport& report,
                                              const engine::BlockInstance& block) {
    if (!report.where || report.where->flag != FLAG_START ||
        report.outcome.message != MSG_START_ALLOC) {
        return std::nullopt;
    }
    const auto& params = block.record().params();
    if (params.size() <= SAMPLE_TIME) return std::nullopt;
    const std::optional<engine::Window> window =
        engine::windowOf(params[TIME_WINDOW], params[SAMPLE_TIME]);
    if (!window) return std::nullopt;
    return bufferNeeded(*window, block.inputWidth(), block.record().inputDataType());
}

// The run's failure on standard error. A message of the module comes last,
// verbatim, after a line telling where; a refusal of the host is one line.
void reportFailure(const engine::RunReport& report, const engine::BlockInstance& block) {
    std::cout.flush();
    for (const std::string& later : report.laterMessages) {
        std::cerr << "vornalek-sim: the terminate call (flag 107) stored: " << later << '\n';
    }
    if (report.outcome.kind == engine::Outcome::Kind::refused || !report.where) {
        std::cerr << "vornalek-sim: " << benchLineText(report.outcome.message) << '\n';
        return;
    }
    if (auto detail = startFailureDetail(report, block))
        std::cerr << "vornalek-sim: " << *detail << '\n';
    if (report.outcome.message == MSG_OUTPUT_TYPE_RANGE)
        std::cerr << "vornalek-sim: " << kOutputTypeCodes << '\n';
    std::cerr << "vornalek-sim: " << failureContext(report, block) << '\n'
              << report.outcome.message << '\n';
}

// The summary line, on standard output unless the data file went there.
void reportSuccess(const engine::RunReport& report, const engine::BlockInstance& block) {
    const auto& params = block.record().params();
    const std::optional<std::string> name =
        params.size() > FILE_NAME ? blockText(params[FILE_NAME]) : std::nullopt;
    std::ostream& out = name && isStandardOutput(*name) ? std::cerr : std::cout;
    const double ts = report.sampleTimes.empty() ? 0.0 : report.sampleTimes[0];
    out << countOf(report.hits, "sample hit");
    if (report.hits == 1) {
        out << " at t = " << formatTime(*report.firstHit);
    } else if (report.hits > 1) {
        out << " from t = " << formatTime(*report.firstHit)
            << " to t = " << formatTime(*report.lastHit);
    }
    out << " (sample time " << formatTime(ts) << ")\n";
}

bool tuned(const std::vector<TuneRequest>& tunes, std::size_t index) {
    for (const TuneRequest& t : tunes) {
        if (t.index == index) return true;
    }
    return false;
}

// The values the input can hand to the format: all of a table's (its
// bounds when too many to measure each), bounds for the built-in signal.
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

// The checks between the sizes call and the first engine call: a data file
// that cannot be written refuses the run (a tuned name is the one the
// terminate call uses, so it is left to that call); formats that cannot
// keep values apart and large buffers are told.
bool checkBeforeRun(const std::vector<ArrayPtr>& params, const std::vector<TuneRequest>& tunes,
                    const engine::BlockInstance& block, const engine::SignalSource& source) {
    if (params.size() > FILE_NAME && !tuned(tunes, FILE_NAME)) {
        if (auto problem = dataFileNameProblem(params[FILE_NAME].get())) {
            std::cerr << "vornalek-sim: FILE_NAME (P3) " << *problem << '\n';
            return false;
        }
        if (const std::optional<std::string> name = blockText(params[FILE_NAME].get())) {
            if (auto problem = dataFileProblem(*name)) {
                std::cerr << "vornalek-sim: cannot write the data file " << echoText(*name) << ": "
                          << *problem << '\n';
                return false;
            }
        }
    }
    const std::int32_t typeId = block.record().inputDataType();
    // A tuned format is the one the terminate call uses, so it is left to
    // that call.
    if (params.size() > NUMBER_FORMAT && !tuned(tunes, NUMBER_FORMAT)) {
        if (auto warning = replacedFormatWarning(params[NUMBER_FORMAT].get(), typeId)) {
            std::cerr << "vornalek-sim: warning: " << *warning << '\n';
        }
    }
    std::vector<std::string> formats;
    if (params.size() > NUMBER_FORMAT) {
        if (auto format = blockText(params[NUMBER_FORMAT].get())) formats.push_back(*format);
    }
    for (const TuneRequest& t : tunes) {
        if (t.index != NUMBER_FORMAT) continue;
        if (auto format = blockText(t.value.get())) formats.push_back(*format);
    }
    // One channel: the line end keeps the values apart.
    if (block.inputWidth() < 2) formats.clear();
    const std::optional<FormatValues> values = inputValues(source, typeId);
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (std::find(formats.begin(), formats.begin() + static_cast<std::ptrdiff_t>(i),
                      formats[i]) != formats.begin() + static_cast<std::ptrdiff_t>(i)) {
            continue;
        }
        if (auto warning = fusedValuesWarning(formats[i], typeId, values ? &*values : nullptr)) {
            std::cerr << "vornalek-sim: warning: " << *warning << '\n';
        }
    }
    if (params.size() > SAMPLE_TIME) {
        if (auto window = engine::windowOf(params[TIME_WINDOW].get(), params[SAMPLE_TIME].get())) {
            const std::uint64_t bytes = bufferBytes(*window, block.inputWidth(), typeId);
            if (bytes > kLargeBuffer && bytes <= kBufferLimit) {
                std::cerr << "vornalek-sim: "
                          << bufferAnnouncement(*window, block.inputWidth(), typeId) << '\n';
            }
        }
    }
    return true;
}

}  // namespace

int runCommand(RunPlan& plan) {
    const std::vector<ArrayPtr>& params = plan.params;
    const std::vector<TuneRequest>& tunes = plan.tunes;
    // The run's callbacks join the plan's settings.
    engine::RunSettings& settings = plan.settings;
    StopSignals signals;
    const engine::Module module(plan.module);
    engine::BlockInstance block(module.entry(), engine::standinBoundary(), module.blockName(),
                                borrow(params));
    engine::Simulation simulation({&block});
    engine::RunReport report = simulation.initialize();
    if (!report.outcome.ok()) {
        reportFailure(report, block);
        return kExitFailed;
    }
    plan.outputType = block.record().inputDataType();

    std::unique_ptr<engine::SignalSource> source;
    if (plan.inputFile.empty()) {
        source = std::make_unique<engine::BuiltinSignal>();
    } else {
        source = readInputFile(plan.inputFile, block.inputWidth());
    }
    if (!checkBeforeRun(params, tunes, block, *source)) return kExitFailed;
    if (signals.requested()) {
        std::cerr << "vornalek-sim: stopped before the first engine call\n";
        return signals.exitStatus();
    }

    // The rows reached, unless a tuning changes the window.
    std::optional<engine::RowCoverage> coverage;
    if (params.size() > SAMPLE_TIME && !tuned(tunes, NUM_CHANNELS) && !tuned(tunes, TIME_WINDOW) &&
        !tuned(tunes, SAMPLE_TIME)) {
        if (auto window = engine::windowOf(params[TIME_WINDOW].get(), params[SAMPLE_TIME].get())) {
            coverage.emplace(*window);
            settings.hitMade = [&coverage](std::size_t, double t) { coverage->add(t); };
        }
    }

    TerminalProgress progress;
    settings.progress = progress.callback();
    // Around the terminate calls: the data file a second stop request
    // would cut, and a FIFO that makes the block's open wait for a reader.
    std::optional<FifoCheck> fifo;
    settings.terminating = [&, showWriting = progress.terminatingCallback()](bool started) {
        if (started) {
            if (const std::optional<std::string> name = currentDataFile(block)) {
                signals.writing(*name);
                fifo.emplace(*name);
                if (fifo->waitsForReader()) {
                    signals.waitingForReader(*name);
                    progress.finish();
                    std::cerr << "vornalek-sim: the data file " << echoText(*name)
                              << " is a FIFO waiting for a reader\n";
                }
            }
        }
        if (showWriting) showWriting(started);
        if (!started) {
            fifo.reset();
            signals.written();
        }
    };
    settings.stopRequest = signals.request();
    report = simulation.run({source.get()}, settings);
    progress.finish();
    if (report.hitsRefused && !plan.stopSource.empty() && !settings.hitTimes) {
        report.outcome.message += " (" + plan.stopSource + "; give --stop to simulate less)";
    }
    if (!report.outcome.ok()) {
        reportFailure(report, block);
        return kExitFailed;
    }
    if (!plan.quiet) reportSuccess(report, block);
    if (coverage) {
        const HitSpan span{!settings.hitTimes, settings.start, settings.stop};
        for (const std::string& line : unreachedRows(*coverage, span, report)) {
            std::cerr << "vornalek-sim: " << line << '\n';
        }
    }
    // A signal during the terminate calls comes after the last hit: the
    // run is whole, and the exit status still tells the signal.
    if (report.stopped || signals.requested()) {
        std::cerr << "vornalek-sim: stopped "
                  << (report.lastHit ? "at t = " + formatTime(*report.lastHit)
                                     : std::string("before the first sample hit"))
                  << '\n';
        return signals.exitStatus();
    }
    return kExitOk;
}

}  // namespace vornalek::cli
