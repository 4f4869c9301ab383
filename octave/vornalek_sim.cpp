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
#include <optional>
#include <string>
#include <vector>

#include "gateway/host_interface.h"
#include "host/engine/block_instance.h"
#include "host/engine/module_loader.h"
#include "host/engine/signal_source.h"
#include "host/engine/simulation.h"
#include "host/engine/window_rows.h"
#include "octave/module_path.h"
#include "octave/octave_boundary.h"
#include "octave/sim_options.h"
#include "octave/sim_report.h"

namespace {

using namespace vornalek;

const char* const kUsage = "usage: [msg, report] = vornalek_sim (opts, P0, ..., P5)";

struct RaisedError {
    const char* id;
    std::string message;
};

void raise(const RaisedError& error) { mexErrMsgIdAndTxt(error.id, "%s", error.message.c_str()); }

engine::RunReport simulate(const mxArray* opts, std::vector<const mxArray*> params) {
    octavehost::SimOptions options = octavehost::readSimOptions(opts);
    // Without StopTime the run stops where the window ends, as the bench's.
    if (!options.stopGiven && params.size() > 1) {
        options.settings.stop = engine::windowStop(params[1]).value_or(options.settings.stop);
    }
    const engine::Module module(options.module ? *options.module : octavehost::defaultModulePath());
    engine::BlockInstance block(module.entry(), octavehost::octaveBoundary(), module.blockName(),
                                std::move(params));
    engine::Simulation simulation({&block});
    engine::RunReport report = simulation.initialize();
    if (!report.outcome.ok()) return report;
    const engine::BuiltinSignal builtin;
    const engine::SignalSource* source = &builtin;
    if (options.input) source = &*options.input;
    return simulation.run({source}, options.settings);
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < 1 || nlhs > 2) raise({"vornalek:usage", kUsage});

    // Every C++ object of the run is gone before an error is raised.
    std::optional<RaisedError> error;
    engine::RunReport report;
    try {
        report = simulate(prhs[0], std::vector<const mxArray*>(prhs + 1, prhs + nrhs));
    } catch (const octavehost::OptionError& e) {
        error = RaisedError{"vornalek:option", e.what()};
    } catch (const engine::ModuleError& e) {
        error = RaisedError{"vornalek:module", e.what()};
    }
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
    if (error) raise(*error);

    plhs[0] = mxCreateString(report.outcome.message.c_str());
    if (nlhs > 1) plhs[1] = octavehost::reportStruct(report);
}
