// SPDX-License-Identifier: MIT
// vornalek_sim, the test bench's engine as an Octave MEX function:
//   msg = vornalek_sim(opts, P0, ..., P5)
//   [msg, report] = vornalek_sim(opts, P0, ..., P5)
// simulates one block of the module file (vornalek.mex beside this file)
// with the dialog parameters P0 ... P5 as given, in the host's order of
// calls. msg is '' when the run stored no message, else the block's or the
// host's message; a message that the module raises (mexErrMsgTxt) becomes
// an Octave error. Called without an output, the block's or the host's
// message is raised as an error as well, so a lost recording is never
// silent. report: see sim_report.h.
//
// Every error carries an identifier (listed in vornalek_sim.m):
//   vornalek:usage    a wrong number of arguments or outputs
//   vornalek:option   a field of opts that is wrong
//   vornalek:module   a module file that cannot be loaded
//   vornalek:raised   a message the module raised
//   vornalek:block    the block's message, without an output
//   vornalek:host     the host's refusal, without an output
//   vornalek:stopped  a run stopped by Ctrl-C (the data file is written)
//   vornalek:file     a data file that is a file of the run (the module, a
//                     library Octave has loaded), refused before the run
// and the warnings of sim_notices.h tell what the bench tells besides.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <octave/quit.h>

#include "gateway/block_contract.h"
#include "gateway/host_interface.h"
#include "host/common/dialog_params.h"
#include "host/engine/block_instance.h"
#include "host/engine/module_loader.h"
#include "host/engine/signal_source.h"
#include "host/engine/simulation.h"
#include "host/engine/stop_time.h"
#include "host/engine/time_tolerance.h"
#include "host/engine/window_rows.h"
#include "host/preflight/preflight.h"
#include "host/preflight/recording_report.h"
#include "octave/module_path.h"
#include "octave/octave_boundary.h"
#include "octave/sim_notices.h"
#include "octave/sim_options.h"
#include "octave/sim_report.h"

namespace {

using namespace vornalek;

std::string usage() { return "usage: [msg, report] = vornalek_sim (opts, " + paramRange() + ")"; }

struct RaisedError {
    const char* id;
    std::string message;
};

void raise(const RaisedError& error) { mexErrMsgIdAndTxt(error.id, "%s", error.message.c_str()); }

// What one call of vornalek_sim comes to: the engine's report and what is
// told besides it.
struct SimResult {
    engine::RunReport report;
    std::vector<octavehost::Notice> notices;
    // A call the checks before the run refused (a data file that would
    // destroy a file of the run).
    std::optional<RaisedError> refusal;
    // The rows no hit reached, [first, last] counted from 0.
    std::vector<std::pair<std::int64_t, std::int64_t>> rowsNotReached;
};

// The stop request of the run: set once Octave has seen Ctrl-C, which it
// notes in its interrupt state while a MEX function runs.
engine::RunReport runBlock(engine::Simulation& simulation, const engine::SignalSource& source,
                           engine::RunSettings settings) {
    std::atomic<bool> stop{false};
    settings.stopRequest = &stop;
    const auto interrupted = [&stop] {
        if (octave_interrupt_state > 0) stop = true;
    };
    settings.progress = [interrupted](std::uint64_t, std::uint64_t) { interrupted(); };
    const auto hitMade = settings.hitMade;
    std::uint64_t hits = 0;
    // Asked at every 64th hit as well, so that a run of slow hits stops soon.
    settings.hitMade = [&hits, hitMade, interrupted](std::size_t block, double t) {
        if (hitMade) hitMade(block, t);
        if (++hits % 64 == 0) interrupted();
    };
    return simulation.run({&source}, settings);
}

SimResult simulate(const mxArray* opts, std::vector<const mxArray*> params) {
    SimResult result;
    octavehost::SimOptions options = octavehost::readSimOptions(opts);
    // Without StopTime the run stops where the window ends, as the bench's.
    const engine::DefaultStop stopDefault = engine::defaultStop(dialogParam(params, TIME_WINDOW));
    if (!options.stopGiven) options.settings.stop = stopDefault.time;
    result.notices = octavehost::lateTunings(options.settings);
    const engine::Module module(options.module ? *options.module : octavehost::defaultModulePath());
    engine::BlockInstance block(module.entry(), octavehost::octaveBoundary(), module.blockName(),
                                std::move(params));
    engine::Simulation simulation({&block});
    result.report = simulation.initialize();
    if (!result.report.outcome.ok()) return result;
    const engine::BuiltinSignal builtin;
    const engine::SignalSource* source = &builtin;
    if (options.input) source = &*options.input;
    const std::string modulePath = module.path();
    for (preflight::Finding& finding : preflight::checkBeforeRun(
             octavehost::runToCheck(block, options.settings, modulePath, *source))) {
        switch (finding.severity) {
        case preflight::Severity::notice:
        case preflight::Severity::warning:
            result.notices.push_back({finding.id, std::move(finding.text)});
            break;
        case preflight::Severity::runRefused:
            result.report.outcome =
                engine::Outcome::failure(engine::Outcome::Kind::refused, finding.text);
            return result;
        case preflight::Severity::callRefused:
            result.refusal = RaisedError{finding.id, std::move(finding.text)};
            return result;
        }
    }
    // The memory a large recording takes, once the run's hits are accepted.
    options.settings.starting = [&block, &result] {
        if (auto notice = preflight::memoryNotice(block.record().params(), block.inputWidth(),
                                                  block.record().inputDataType())) {
            result.notices.push_back({notice->id, std::move(notice->text)});
        }
    };
    std::optional<engine::RowCoverage> coverage;
    if (auto window = octavehost::coveredWindow(block, options.settings)) {
        coverage.emplace(*window);
        options.settings.hitMade = [&coverage](std::size_t, double t) { coverage->add(t); };
    }
    result.report = runBlock(simulation, *source, options.settings);
    if (result.report.hitsRefused && !options.stopGiven && !options.settings.hitTimes) {
        result.report.outcome.message +=
            stopDefault.windowEnd
                ? " (the stop time is the window's end; give opts.StopTime to simulate less)"
                : " (the stop time is the default " + engine::formatTime(options.settings.stop) +
                      "; give opts.StopTime to simulate less)";
    }
    if (auto notice = octavehost::startFailureNotice(block, result.report)) {
        result.notices.push_back(*notice);
    }
    if (result.report.outcome.ok() && coverage) {
        result.rowsNotReached = coverage->gaps();
        for (auto& notice :
             octavehost::unreachedRowNotices(*coverage, options.settings, result.report)) {
            result.notices.push_back(std::move(notice));
        }
    }
    return result;
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < 1 || nlhs > 2) raise({"vornalek:usage", usage()});

    // Every C++ object of the run is gone before an error or a warning is
    // raised (a warning can be made an error).
    std::optional<RaisedError> error;
    SimResult result;
    try {
        result = simulate(prhs[0], std::vector<const mxArray*>(prhs + 1, prhs + nrhs));
    } catch (const octavehost::OptionError& e) {
        error = RaisedError{"vornalek:option", e.what()};
    } catch (const engine::ModuleError& e) {
        error = RaisedError{"vornalek:module", e.what()};
    }
    const engine::RunReport& report = result.report;
    if (!error && result.refusal) error = result.refusal;
    if (!error) {
        switch (report.outcome.kind) {
        case engine::Outcome::Kind::ok: break;
        case engine::Outcome::Kind::raised:
            error = RaisedError{"vornalek:raised", report.outcome.message};
            break;
        case engine::Outcome::Kind::errorStatus:
            if (nlhs == 0) error = RaisedError{"vornalek:block", report.outcome.message};
            break;
        case engine::Outcome::Kind::refused:
            if (nlhs == 0) error = RaisedError{"vornalek:host", report.outcome.message};
            break;
        }
    }
    for (const octavehost::Notice& notice : result.notices) {
        mexWarnMsgIdAndTxt(notice.id, "%s", notice.text.c_str());
    }
    // Ctrl-C during the last hits or the terminate call, which are not
    // cut short, is the Stop button as well.
    if (!error && (report.stopped || octave_interrupt_state > 0)) {
        // The run is over and the data file written, so Octave need not
        // interrupt anything more.
        octave_interrupt_state = 0;
        error = RaisedError{"vornalek:stopped",
                            "stopped " +
                                (report.lastHit ? "at t = " + engine::formatTime(*report.lastHit)
                                                : std::string("before the first sample hit")) +
                                "; the data file holds what the block recorded until then"};
    }
    if (error) raise(*error);
    if (nlhs == 0) {
        // A run without an output that stored no message: its summary,
        // and no empty message for ans to show.
        mexPrintf("%s\n", preflight::hitSummary(report).c_str());
        return;
    }

    plhs[0] = mxCreateString(report.outcome.message.c_str());
    if (nlhs > 1) {
        std::vector<std::string> warnings;
        for (const octavehost::Notice& notice : result.notices) warnings.push_back(notice.text);
        plhs[1] = octavehost::reportStruct(report, result.rowsNotReached, warnings);
    }
}
