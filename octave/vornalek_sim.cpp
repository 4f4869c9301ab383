// vornalek_sim, the test bench's engine as an Octave MEX function:
//   msg = vornalek_sim(opts, P0, ..., P5)
//   [msg, report] = vornalek_sim(opts, P0, ..., P5)
// simulates one block of the module file (vornalek.mex beside this file)
// with the dialog parameters P0 ... P5 as given, in the host's order of
// calls. msg is '' when the run stored no message, else the block's or the
// host's message; a message that the module raises (mexErrMsgTxt) becomes
// an Octave error. report: see sim_report.h.
#include <optional>
#include <string>
#include <vector>

#include "gateway/host_interface.h"
#include "host/engine/block_instance.h"
#include "host/engine/module_loader.h"
#include "host/engine/signal_source.h"
#include "host/engine/simulation.h"
#include "octave/module_path.h"
#include "octave/octave_boundary.h"
#include "octave/sim_options.h"
#include "octave/sim_report.h"

namespace {

using namespace vornalek;

const char* const kUsage = "usage: [msg, report] = vornalek_sim (opts, P0, ..., P5)";

engine::RunReport simulate(const mxArray* opts, std::vector<const mxArray*> params) {
    const octavehost::SimOptions options = octavehost::readSimOptions(opts);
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
    if (nrhs < 1 || nlhs > 2) mexErrMsgTxt(kUsage);

    // Every C++ object of the run is gone before an error is raised.
    std::optional<std::string> error;
    engine::RunReport report;
    try {
        report = simulate(prhs[0], std::vector<const mxArray*>(prhs + 1, prhs + nrhs));
    } catch (const octavehost::OptionError& e) {
        error = e.what();
    } catch (const engine::ModuleError& e) {
        error = e.what();
    }
    if (!error && report.outcome.kind == engine::Outcome::Kind::raised) {
        error = report.outcome.message;
    }
    if (error) mexErrMsgTxt(error->c_str());

    plhs[0] = mxCreateString(report.outcome.message.c_str());
    if (nlhs > 1) plhs[1] = octavehost::reportStruct(report);
}
