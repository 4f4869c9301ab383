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
#include "host/cli/output.h"
#include "host/cli/progress.h"
#include "host/cli/run_plan.h"
#include "host/cli/stop_signals.h"
#include "host/cli/usage_error.h"
#include "host/common/dialog_params.h"
#include "host/common/plural.h"
#include "host/engine/engine_flags.h"
#include "host/engine/module_loader.h"
#include "host/engine/simulation.h"
#include "host/engine/standin_boundary.h"
#include "host/engine/time_tolerance.h"
#include "host/engine/window_rows.h"
#include "host/literal/echo_text.h"
#include "host/literal/input_files.h"
#include "host/preflight/data_file_check.h"
#include "host/preflight/preflight.h"
#include "host/preflight/recording_report.h"

namespace vornalek::cli {

namespace {

using engine::formatTime;
using preflight::blockText;
using preflight::bufferNeeded;
using preflight::dataFileNameProblem;
using preflight::dataFileProblem;
using preflight::FifoCheck;
using preflight::Finding;
using preflight::HitSpan;
using preflight::Severity;
using preflight::unreachedRows;

// After the parameter check's message on OUTPUT_TYPE, which counts the
// block's type ids 0 to 8: the codes a user types.
std::string outputTypeCodes() {
    return paramLabel(OUTPUT_TYPE) +
           " takes the codes 0 to 9 that run --help lists; the block's 0 to 8 are its type ids, " +
           PARAM_NAMES[OUTPUT_TYPE] + " - 0.7 truncated";
}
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
    std::optional<std::string> name = blockText(dialogParam(block.record().params(), FILE_NAME));
    if (!name || name->empty()) return std::nullopt;
    return name;
}

// Why the terminate call failed, as the host can see it: the data file
// and why it could not be opened or written (the reason the host can see,
// else what the block said of the file), or the default format the file
// was written with; nothing for another message.
std::optional<std::string> terminateFailure(const std::string& message,
                                            const engine::BlockInstance& block) {
    const mxArray* nameParam = dialogParam(block.record().params(), FILE_NAME);
    const std::optional<std::string> name = blockText(nameParam);
    if (message == MSG_FORMAT && name) {
        return echoText(*name) + " was written with the default format '" +
               echoText(defaultNumberFormat(block.record().inputDataType())) + "'";
    }
    const bool opening = message == MSG_OPEN;
    if (!opening && message != MSG_WRITE) return std::nullopt;
    if (auto problem = dataFileNameProblem(nameParam))
        return paramLabel(FILE_NAME) + " " + *problem;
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
    if (!report.where || report.where->flag != FLAG_START) return std::nullopt;
    return preflight::startFailureDetail(report.outcome.message, block.record().params(),
                                         block.inputWidth(), block.record().inputDataType());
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
        std::cerr << "vornalek-sim: " << outputTypeCodes() << '\n';
    std::cerr << "vornalek-sim: " << failureContext(report, block) << '\n'
              << report.outcome.message << '\n';
}

// The summary line, on standard output unless the data file went there.
void reportSuccess(const engine::RunReport& report, const engine::BlockInstance& block) {
    const std::optional<std::string> name =
        blockText(dialogParam(block.record().params(), FILE_NAME));
    std::ostream& out = name && isStandardOutput(*name) ? std::cerr : std::cout;
    out << preflight::hitSummary(report) << '\n';
}

// A finding of the checks before a run on standard error; the exit status
// of a refusal.
std::optional<int> tell(const Finding& finding) {
    const bool warning = finding.severity == Severity::warning;
    std::cerr << "vornalek-sim: " << (warning ? "warning: " : "") << finding.text << '\n';
    switch (finding.severity) {
    case Severity::notice:
    case Severity::warning: return std::nullopt;
    case Severity::runRefused: return kExitFailed;
    case Severity::callRefused: return kExitUsage;
    }
    return kExitFailed;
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
    preflight::RunToCheck check = runToCheck(plan);
    check.typeId = block.record().inputDataType();
    check.channels = block.inputWidth();
    check.source = source.get();
    for (const Finding& finding : preflight::checkBeforeRun(check)) {
        if (auto status = tell(finding)) return *status;
    }
    if (signals.requested()) {
        std::cerr << "vornalek-sim: stopped before the first engine call\n";
        return signals.exitStatus();
    }

    // The rows reached, unless a tuning changes the window.
    std::optional<engine::RowCoverage> coverage;
    std::vector<std::size_t> tunedIndices;
    for (const TuneRequest& t : tunes) tunedIndices.push_back(t.index);
    if (auto window = preflight::coveredWindow(block.record().params(), tunedIndices)) {
        coverage.emplace(*window);
        settings.hitMade = [&coverage](std::size_t, double t) { coverage->add(t); };
    }

    TerminalProgress progress;
    settings.progress = progress.callback();
    // The memory a large recording takes, once the run's hits are accepted.
    settings.starting = [&block] {
        if (auto notice = preflight::memoryNotice(block.record().params(), block.inputWidth(),
                                                  block.record().inputDataType())) {
            tell(*notice);
        }
    };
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
