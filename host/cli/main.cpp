// vornalek-sim: the test bench of our stand-in host. Commands:
//   sizes P...          the command-line sizes call vornalek([], [], [], 0, P...)
//   call A...           one raw call of mexFunction
//   run P0 ... P5       a whole simulation of one block
// Exit status: 0 success, 1 the module or the simulation failed, 2 usage.
#include <CLI/CLI.hpp>

#include <iostream>

#include "host/cli/commands.h"
#include "host/cli/module_path.h"
#include "host/cli/usage_error.h"
#include "host/engine/module_loader.h"

namespace {

using namespace vornalek::cli;

constexpr const char* kLiteralHelp =
    "Every parameter and argument is a literal as typed in the host's dialog:\n"
    "  2   [0 10]   'rec.txt'   '%g '   int8(3)   zeros(2, 0)   {1, 'a'}   true   1+2i\n"
    "Options come before the literals; a literal may begin with '-'.\n"
    "Exit status: 0 success, 1 the module raised a message or the simulation failed\n"
    "(the module's message is the last line on standard error), 2 usage error.\n";

void addModuleOption(CLI::App& command, std::string& module) {
    command
        .add_option("--module", module,
                    "Module file (default: " + std::string(moduleFileName()) + " next to this program)")
        ->type_name("PATH");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Test bench of the vornalek recording block: sizes queries, raw calls and\n"
                 "simulations through the module's one export, mexFunction.",
                 "vornalek-sim"};
    app.require_subcommand(1);
    app.footer(kLiteralHelp);
    app.set_version_flag("--version", "vornalek-sim " VORNALEK_VERSION);

    std::string module = defaultModulePath(argc > 0 ? argv[0] : nullptr);

    CLI::App* sizes = app.add_subcommand(
        "sizes", "Sizes query: the call vornalek([], [], [], 0, P...); prints the sizes vector");
    sizes->footer(std::string("Arguments: P... the dialog parameters, in order.\n"
                              "Prints the 38 entries of the sizes vector, one per line.\n\n") +
                  kLiteralHelp);
    addModuleOption(*sizes, module);
    sizes->prefix_command();

    int nlhs = 1;
    CLI::App* call = app.add_subcommand("call", "One raw call of mexFunction; prints what comes back");
    call->footer(std::string("Arguments: A1 ... An, the right-hand arguments.\n"
                             "Prints each filled left-hand slot: a real double array one element\n"
                             "per line as %.17g, any other array in a readable form.\n\n") +
                 kLiteralHelp);
    call->add_option("--nlhs", nlhs,
                     "Number of left-hand arguments (default 1; with 0 the slot of ans is still "
                     "offered)")
        ->type_name("K")
        ->check(CLI::Range(0, 256));
    addModuleOption(*call, module);
    call->prefix_command();

    RunCommandOptions run;
    CLI::App* runCommandApp = app.add_subcommand("run", "A whole simulation of one block");
    runCommandApp->footer(
        std::string(
            "Arguments: P0 ... P5, the dialog parameters: channels, [T_start T_end], sample time,\n"
            "data file name, number format, output type.\n"
            "Calls: the sizes call, flag 101, flag 117, flag 104 at every sample hit\n"
            "t = k * Ts in [start, stop], flag 107 (also after a failed start or output).\n"
            "Built-in signal: channel c = 100 sin(2 pi 0.1 (c + 1) t + c pi / 4).\n\n") +
        kLiteralHelp);
    runCommandApp->add_option("--start", run.start, "Start time (default 0)")->type_name("T");
    runCommandApp
        ->add_option("--stop", run.stop,
                     "Stop time (default: T_end when TIME_WINDOW is two finite numbers, else 10)")
        ->type_name("T");
    runCommandApp
        ->add_option("--input", run.inputFile,
                     "CSV input, rows t,u0,...,u(N-1): each row holds from its time on "
                     "(default: the built-in signal)")
        ->type_name("FILE");
    runCommandApp
        ->add_option("--times", run.timesFile,
                     "Hit times, one per line, sent in this order in place of the multiples of "
                     "the sample time")
        ->type_name("FILE");
    runCommandApp
        ->add_option("--tune", run.tunes,
                     "At time T parameter I (from 0) becomes LITERAL, checked by flag 112 before "
                     "that hit's output call; repeatable")
        ->type_name("T:I=LITERAL")
        ->allow_extra_args(false);
    addModuleOption(*runCommandApp, module);
    runCommandApp->prefix_command();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? kExitOk : kExitUsage;
    }

    try {
        if (sizes->parsed()) return sizesCommand(module, sizes->remaining());
        if (call->parsed()) return callCommand(module, nlhs, call->remaining());
        run.module = module;
        run.spanGiven = runCommandApp->count("--start") + runCommandApp->count("--stop") > 0;
        run.params = runCommandApp->remaining();
        return runCommand(run);
    } catch (const UsageError& e) {
        std::cerr << "vornalek-sim: " << e.what() << '\n';
        return kExitUsage;
    } catch (const vornalek::engine::ModuleError& e) {
        std::cerr << "vornalek-sim: " << e.what() << '\n';
        return kExitFailed;
    } catch (const std::exception& e) {
        std::cerr << "vornalek-sim: " << e.what() << '\n';
        return kExitFailed;
    }
}
