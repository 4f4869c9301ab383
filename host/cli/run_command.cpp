// The run command: a whole simulation of one block of the module, fed by
// an input file or the built-in signal, with optional hit times and
// tunings.
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "host/cli/arguments.h"
#include "host/cli/commands.h"
#include "host/cli/input_files.h"
#include "host/cli/progress.h"
#include "host/cli/usage_error.h"
#include "host/common/plural.h"
#include "host/engine/engine_flags.h"
#include "host/engine/hit_times.h"
#include "host/engine/module_loader.h"
#include "host/engine/simulation.h"
#include "host/engine/standin_boundary.h"

namespace vornalek::cli {

namespace {

using engine::formatTime;

std::ifstream openInput(const std::string& path, const char* what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError("cannot open the " + std::string(what) + " " + path);
    return in;
}

std::vector<double> readTimesFile(const std::string& path) {
    std::ifstream in = openInput(path, "times file");
    try {
        return readTimes(in);
    } catch (const InputFileError& e) {
        throw UsageError(path + ": " + e.what());
    }
}

std::unique_ptr<engine::SignalSource> readInputFile(const std::string& path, std::size_t channels) {
    std::ifstream in = openInput(path, "input file");
    try {
        InputTable table = readInputCsv(in, channels);
        return std::make_unique<engine::HoldTable>(table.channels, std::move(table.times),
                                                   std::move(table.values));
    } catch (const InputFileError& e) {
        throw UsageError(path + ": " + e.what());
    } catch (const std::invalid_argument& e) {
        throw UsageError(path + ": " + e.what());
    }
}

// Where a failing call was made, as the line before its message.
std::string failureContext(const engine::FailurePoint& where) {
    const std::string call = std::string("the ") + engine::flagName(where.flag) + " call";
    if (where.flag == FLAG_SIZES) return call + " failed:";
    const std::string flag = " (flag " + std::to_string(where.flag) + ")";
    if (where.flag == FLAG_TERMINATE) return call + flag + " failed:";
    if (where.time) return "the simulation stopped at t = " + formatTime(*where.time) + " in " + call + flag + ":";
    return "the simulation stopped in " + call + flag + ":";
}

// The run's failure on standard error. A message of the module comes last,
// verbatim, after a line telling where; a refusal of the host is one line.
void reportFailure(const engine::RunReport& report) {
    std::cout.flush();
    for (const std::string& later : report.laterMessages) {
        std::cerr << "vornalek-sim: the terminate call (flag 107) stored: " << later << '\n';
    }
    if (report.outcome.kind == engine::Outcome::Kind::refused || !report.where) {
        std::cerr << "vornalek-sim: " << report.outcome.message << '\n';
        return;
    }
    std::cerr << "vornalek-sim: " << failureContext(*report.where) << '\n'
              << report.outcome.message << '\n';
}

void reportSuccess(const engine::RunReport& report) {
    const double ts = report.sampleTimes.empty() ? 0.0 : report.sampleTimes[0];
    std::cout << countOf(report.hits, "sample hit");
    if (report.hits == 1) {
        std::cout << " at t = " << formatTime(*report.firstHit);
    } else if (report.hits > 1) {
        std::cout << " from t = " << formatTime(*report.firstHit) << " to t = "
                  << formatTime(*report.lastHit);
    }
    std::cout << " (sample time " << formatTime(ts) << ")\n";
}

}  // namespace

int runCommand(const RunCommandOptions& options) {
    // Everything the command line says is checked before the module is
    // loaded, except the input file, whose width the block declares.
    const std::vector<ArrayPtr> params = parseLiterals(options.params, "parameter P", 0);
    engine::RunSettings settings;
    settings.start = parseTime(options.start, "--start");
    settings.stop = parseTime(options.stop, "--stop");
    if (!options.timesFile.empty()) {
        if (options.spanGiven) {
            throw UsageError("--times gives the hit times; --start and --stop do not apply with it");
        }
        settings.hitTimes = readTimesFile(options.timesFile);
    } else if (auto problem = engine::checkSpan(settings.start, settings.stop)) {
        throw UsageError(*problem);
    }
    std::vector<TuneRequest> tunes;
    for (const std::string& text : options.tunes) {
        tunes.push_back(parseTune(text));
        if (tunes.back().index >= params.size()) {
            const std::size_t n = params.size();
            throw UsageError("--tune \"" + text + "\": there is no parameter P" +
                             std::to_string(tunes.back().index) + " among the " + std::to_string(n) +
                             " given" + (n > 0 ? " (P0 to P" + std::to_string(n - 1) + ")" : ""));
        }
        settings.tunings.push_back({tunes.back().time, tunes.back().index, tunes.back().value.get(), 0});
    }

    const engine::Module module(options.module);
    engine::BlockInstance block(module.entry(), engine::standinBoundary(), module.blockName(),
                                borrow(params));
    engine::Simulation simulation({&block});
    engine::RunReport report = simulation.initialize();
    if (!report.outcome.ok()) {
        reportFailure(report);
        return kExitFailed;
    }

    std::unique_ptr<engine::SignalSource> source;
    if (options.inputFile.empty()) {
        source = std::make_unique<engine::BuiltinSignal>();
    } else {
        source = readInputFile(options.inputFile, block.inputWidth());
    }

    TerminalProgress progress;
    settings.progress = progress.callback();
    report = simulation.run({source.get()}, settings);
    progress.finish();
    if (!report.outcome.ok()) {
        reportFailure(report);
        return kExitFailed;
    }
    reportSuccess(report);
    return kExitOk;
}

}  // namespace vornalek::cli
