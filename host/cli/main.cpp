// SPDX-License-Identifier: MIT
// vornalek-sim: the test bench of our stand-in host. Commands:
//   sizes P...          the command-line sizes call vornalek([], [], [], 0, P...)
//   call A...           one raw call of mexFunction
//   run P0 ... P5       a whole simulation of one block
//   plot DATAFILE       a picture of a data file
// Exit status: 0 success, 1 the module or the simulation failed, 2 usage,
// 130 or 143 a run stopped by SIGINT (Ctrl-C) or SIGTERM.
// Every failure, out of memory included, ends in one "vornalek-sim: ..."
// line (after the module's own message where there is one).
#include <CLI/CLI.hpp>

#include <array>
#include <csignal>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "gateway/block_contract.h"
#include "host/cli/arguments.h"
#include "host/cli/command_line.h"
#include "host/cli/commands.h"
#include "host/cli/module_path.h"
#include "host/cli/plot.h"
#include "host/cli/run_plan.h"
#include "host/cli/usage_error.h"
#include "host/engine/module_loader.h"
#include "host/literal/echo_text.h"

#ifndef VORNALEK_VERSION
#error "VORNALEK_VERSION must name the version of the build"
#endif
#ifndef VORNALEK_COPYRIGHT
#error "VORNALEK_COPYRIGHT must name the year and holder of the copyright"
#endif

namespace {

using namespace vornalek::cli;

constexpr const char* kProgram = "vornalek-sim";

// What --version prints after the program's name and version, as GNU tools do.
constexpr const char* kVersionNotice =
    "Copyright (C) " VORNALEK_COPYRIGHT
    "\n"
    "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

constexpr const char* kLiteralHelp =
    "Every parameter and argument is a literal as typed in the host's dialog:\n"
    "  2   [0 10]   'rec.txt'   '%g '   int8(3)   zeros(2, 0)   {1, 'a'}   true   1+2i\n"
    "  1/1000   2*pi   [0:0.5:2]\n"
    "Options come before the literals; a literal may begin with '-'; after \"--\"\n"
    "every word is a literal.\n"
    "Exit status: 0 success, 1 the module raised a message or the simulation failed\n"
    "(the module's message is the last line on standard error), 2 usage error,\n"
    "130 or 143 a run stopped by SIGINT (Ctrl-C) or SIGTERM.\n";

// The dialog parameters of a run, P0 to P5, by the block's names (no
// static object allocates: an allocation before main could not be
// reported).
constexpr std::size_t kRunParameterCount = NUM_PARAMS;

constexpr const char* kOutputTypes =
    "OUTPUT_TYPE codes: 0 or 1 double, 2 single, 3 int8, 4 uint8, 5 int16, 6 uint16,\n"
    "7 int32, 8 uint32, 9 boolean.\n"
    "The codes 0 to 9 are accepted; the block's messages count its types 0 to 8\n"
    "(OUTPUT_TYPE - 0.7, truncated).\n";

// Usage lines that name every positional as it must be given: the
// literals are never read by CLI11, so none is required there.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        std::string usage = "\nUsage: " + (name.empty() ? std::string() : name + " ") + "[OPTIONS]";
        const std::vector<const CLI::Option*> positionals =
            app->get_options([](const CLI::Option* o) { return !o->nonpositional(); });
        for (const CLI::Option* o : positionals) usage += " " + o->get_name();
        if (!app->get_subcommands([](const CLI::App*) { return true; }).empty()) {
            usage += " COMMAND";
        }
        return usage + "\n";
    }
};

// The command line as CLI11 reads it, and what it stores.
struct Bench {
    CLI::App app{
        "Test bench of the vornalek recording block: sizes queries, raw calls,\n"
        "simulations through the module's one export, mexFunction, and plots.",
        kProgram};
    std::string module;
    // The literals' help with the manual page's line, the end of each help.
    std::string literalHelp;
    int nlhs = 1;
    RunCommandOptions runOptions;
    std::string runPlot;
    // run's options whose presence matters. Their own counts are read:
    // CLI::App::count looks an option up by name and may allocate where it
    // cannot throw.
    CLI::Option* runStart = nullptr;
    CLI::Option* runStop = nullptr;
    CLI::Option* runPlotOption = nullptr;
    PlotRequest plotRequest;
    std::string plotStart = "0";
    std::string plotTs;
    std::string plotFormat;
    CLI::Option* plotFormatOption = nullptr;
    std::string plotType;
    CLI::Option* plotTypeOption = nullptr;
};

void addModuleOption(CLI::App& command, std::string& module) {
    command
        .add_option("--module", module,
                    "Module file (default: " + std::string(moduleFileName()) +
                        " next to this program, else in ../lib/vornalek from its folder)")
        ->type_name("PATH");
}

// A positional named in the usage line and help text only: the literals
// never reach CLI11.
void addShownPositional(CLI::App& command, const std::string& name,
                        const std::string& description) {
    command.add_option(name)->description(description)->type_name("");
}

CLI::App* addSizes(Bench& b, const char* name) {
    CLI::App* sizes = b.app.add_subcommand(
        name, "Sizes query: the call vornalek([], [], [], 0, P...); prints the sizes vector");
    sizes->footer(std::string("Prints the 38 entries of the sizes vector, one per line.\n\n") +
                  b.literalHelp);
    addShownPositional(*sizes, "P...", "The dialog parameters, in order");
    addModuleOption(*sizes, b.module);
    return sizes;
}

CLI::App* addCall(Bench& b, const char* name) {
    CLI::App* call =
        b.app.add_subcommand(name, "One raw call of mexFunction; prints what comes back");
    call->footer(std::string("Prints each filled left-hand slot: a real double array one element\n"
                             "per line as %.17g, any other array in a readable form.\n\n") +
                 b.literalHelp);
    addShownPositional(*call, "A...", "The right-hand arguments A1 ... An");
    call->add_option("--nlhs", b.nlhs,
                     "Number of left-hand arguments, 0 to 256 (default 1; with 0 the slot of ans "
                     "is still offered)")
        ->type_name("K")
        ->check(CLI::Range(0, 256).description(""));
    addModuleOption(*call, b.module);
    return call;
}

CLI::App* addRun(Bench& b, const char* name) {
    RunCommandOptions& run = b.runOptions;
    CLI::App* command = b.app.add_subcommand(name, "A whole simulation of one block");
    command->footer(std::string(kOutputTypes) +
                    "Calls: the sizes call, flag 101, flag 117, flag 104 at every sample hit\n"
                    "t = k * Ts in [start, stop], flag 107 (also after a failed output call, and\n"
                    "after a failed start, when the block writes no data file).\n"
                    "Built-in signal: channel c = 100 sin(2 pi 0.1 (c + 1) t + c pi / 4).\n\n" +
                    b.literalHelp);
    for (std::size_t i = 0; i < kRunParameterCount; ++i) {
        // The output type's codes follow in the footer.
        addShownPositional(*command, PARAM_NAMES[i],
                           "P" + std::to_string(i) + ": " + PARAM_DESCRIPTIONS[i] +
                               (i == OUTPUT_TYPE ? " (below)" : ""));
    }
    b.runStart =
        command->add_option("--start", run.start, "Start time (default 0)")->type_name("T");
    b.runStop =
        command
            ->add_option(
                "--stop", run.stop,
                "Stop time (default: T_end when TIME_WINDOW is two finite numbers, else 10)")
            ->type_name("T");
    command
        ->add_option("--input", run.inputFile,
                     "CSV input, rows t,u0,...,u(N-1): each row holds from its time on; - reads "
                     "standard input (default: the built-in signal)")
        ->type_name("FILE");
    command
        ->add_option("--times", run.timesFile,
                     "Hit times, one per line, sent in this order in place of the multiples of "
                     "the sample time")
        ->type_name("FILE");
    command
        ->add_option("--tune", run.tunes,
                     "At time T parameter I (from 0) becomes LITERAL, checked by flag 112 before "
                     "that hit's output call; repeatable")
        ->type_name("T:I=LITERAL")
        ->allow_extra_args(false);
    b.runPlotOption =
        command
            ->add_option("--plot", b.runPlot,
                         "After a successful run, draw the data file into this PNG or SVG picture "
                         "(gnuplot)")
            ->type_name("PICTURE");
    command->add_flag("--quiet", run.quiet, "Print no summary line (errors and warnings still)");
    addModuleOption(*command, b.module);
    return command;
}

CLI::App* addPlot(Bench& b, const char* name) {
    CLI::App* plot = b.app.add_subcommand(
        name, "A PNG or SVG picture of a data file: one line per channel against t = T + r * TS");
    plot->footer(
        "Draws with gnuplot. Row r (from 0) of the data file is the sample at\n"
        "t = T + r * TS; the numbers of a row are its channels, decimal numbers,\n"
        "or values as --format (the run's NUMBER_FORMAT) writes them. Under %u %o %x %X\n"
        "values are read as unsigned unless --type names a signed type.\n");
    plot->add_option("DATAFILE", b.plotRequest.dataFile, "The data file")
        ->type_name("")
        ->required();
    plot->add_option("--start", b.plotStart, "Time of row 0, T_start (default 0)")->type_name("T");
    plot->add_option("--ts", b.plotTs, "Sample time")->type_name("TS")->required();
    b.plotFormatOption =
        plot->add_option("--format", b.plotFormat,
                         "The number format the data file was written with, bare (%x) or "
                         "quoted as run takes it (\"'%x '\")")
            ->type_name("FORMAT");
    b.plotTypeOption = plot->add_option("--type", b.plotType,
                                        "The output type the values were written from (int16, "
                                        "...): integers are read back in that type")
                           ->type_name("TYPE");
    plot->add_option("-o,--output", b.plotRequest.picture,
                     "The picture to write: a .png or .svg file")
        ->type_name("PICTURE")
        ->required();
    return plot;
}

// The options of a command, as the splitter needs them.
std::vector<OptionName> optionNames(const CLI::App& command) {
    std::vector<OptionName> names;
    for (const CLI::Option* option : command.get_options()) {
        // A flag (--help, --quiet) expects no value, whatever its type.
        const bool takesValue = option->get_type_size_max() > 0 && option->get_expected_max() > 0;
        // One value at most (--stop), or a flag that takes none (--quiet,
        // which may come twice).
        const bool repeatable = !takesValue || option->get_expected_max() > 1;
        const std::vector<std::string>& longNames = option->get_lnames();
        const std::string label = longNames.empty() ? option->get_name() : "--" + longNames[0];
        for (const std::string& name : longNames)
            names.push_back({"--" + name, takesValue, label, repeatable});
        for (const std::string& name : option->get_snames())
            names.push_back({"-" + name, takesValue, label, repeatable});
    }
    return names;
}

// CLI11 reads the program, the command and the command's options; help and
// version requests are answered here (nullopt: carry on).
std::optional<int> parseOptions(Bench& b, const std::string& command,
                                const std::vector<std::string>& options) {
    std::vector<const char*> argv = {kProgram, command.c_str()};
    for (const std::string& word : options) argv.push_back(word.c_str());
    try {
        b.app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return b.app.exit(e);
        throw UsageError(e.what());
    }
    return std::nullopt;
}

int sizesMain(Bench& b, CLI::App&, const std::vector<std::string>& literals) {
    return sizesCommand(b.module, literals);
}

int callMain(Bench& b, CLI::App&, const std::vector<std::string>& literals) {
    return callCommand(b.module, b.nlhs, literals);
}

// "vornalek-sim run [OPTIONS] NUM_CHANNELS ... OUTPUT_TYPE"
std::string runUsage() {
    std::string usage = std::string(kProgram) + " run [OPTIONS]";
    for (const char* name : PARAM_NAMES) usage += std::string(" ") + name;
    return usage;
}

// "missing parameters P3 to P5 (FILE_NAME NUMBER_FORMAT OUTPUT_TYPE)"
std::string missingParameters(std::size_t given) {
    const std::size_t last = kRunParameterCount - 1;
    std::string names;
    for (std::size_t i = given; i <= last; ++i) {
        if (i > given) names += ' ';
        names += PARAM_NAMES[i];
    }
    const std::string span =
        given == last ? "parameter P" + std::to_string(last)
                      : "parameters P" + std::to_string(given) + " to P" + std::to_string(last);
    return "run: missing " + span + " (" + names + "); usage: " + runUsage();
}

// "run: 7 parameters given, a run takes 6 (...); not expected: '0'; usage: ..."
std::string extraParameters(const std::vector<std::string>& literals) {
    std::string extra;
    for (std::size_t i = kRunParameterCount; i < literals.size(); ++i)
        extra += " '" + literals[i] + "'";
    return "run: " + std::to_string(literals.size()) + " parameters given, a run takes " +
           std::to_string(kRunParameterCount) + " (P0 to P" +
           std::to_string(kRunParameterCount - 1) + "); not expected:" + echoText(extra) +
           "; usage: " + runUsage();
}

int runMain(Bench& b, CLI::App&, const std::vector<std::string>& literals) {
    // A literal split by the shell explains a count other than the six
    // dialog parameters, which is otherwise one usage error, before any
    // word is read as a literal.
    if (literals.size() != kRunParameterCount) refuseShellSplit(literals, "parameter P", 0);
    if (literals.size() < kRunParameterCount) throw UsageError(missingParameters(literals.size()));
    if (literals.size() > kRunParameterCount) throw UsageError(extraParameters(literals));
    RunCommandOptions& run = b.runOptions;
    run.module = b.module;
    run.spanGiven = b.runStart->count() + b.runStop->count() > 0;
    run.params = literals;
    if (b.runPlotOption->count() != 0) run.picture = b.runPlot;
    // Everything the command line says is checked before the module is
    // loaded, except the input file, whose width the block declares.
    RunPlan plan = planRun(run, std::cerr);
    const int status = runCommand(plan);
    if (status != kExitOk || !plan.picture) return status;
    // The run accepted the parameters the picture is drawn from.
    return plotCommand(plotRequestOfRun(plan));
}

// plot's words are file names, no literals: options may come anywhere.
int plotMain(Bench& b, CLI::App& command, const std::vector<std::string>& words) {
    SplitWords split = splitMixedWords(words, optionNames(command));
    if (split.literals.size() > 1) {
        std::string extra;
        for (std::size_t i = 1; i < split.literals.size(); ++i)
            extra += " '" + split.literals[i] + "'";
        throw UsageError("plot takes one DATAFILE; not expected:" + echoText(extra));
    }
    if (!split.literals.empty()) {
        split.options.push_back("--");
        split.options.push_back(split.literals.front());
    }
    if (auto answered = parseOptions(b, command.get_name(), split.options)) return *answered;
    b.plotRequest.start = parseTime(b.plotStart, "--start");
    b.plotRequest.ts = parseTime(b.plotTs, "--ts");
    if (b.plotFormatOption->count() != 0) b.plotRequest.form = plotFormatOption(b.plotFormat);
    if (b.plotTypeOption->count() != 0) b.plotRequest.typeId = plotTypeOption(b.plotType);
    return plotCommand(b.plotRequest);
}

// A command of the bench: its name, its declaration to CLI11, and how it
// runs: on its literals once its options are read, or, for a command whose
// options may come anywhere, on all the words after its name.
struct Command {
    const char* name;
    CLI::App* (*add)(Bench& b, const char* name);
    int (*main)(Bench& b, CLI::App& command, const std::vector<std::string>& words);
    bool optionsAnywhere;
};

// The commands, in the order the help and the messages list them.
constexpr std::array<Command, 4> kCommands = {{{"sizes", addSizes, sizesMain, false},
                                               {"call", addCall, callMain, false},
                                               {"run", addRun, runMain, false},
                                               {"plot", addPlot, plotMain, true}}};

// "sizes, call, run or plot" with `last` " or ".
std::string commandList(const char* last) {
    std::string list;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (i > 0) list += i + 1 == kCommands.size() ? last : ", ";
        list += kCommands[i].name;
    }
    return list;
}

int benchMain(const std::vector<std::string>& args) {
    Bench b;
    // The manual page, as it can be read from where this program lies.
    b.literalHelp = std::string(kLiteralHelp) + "The manual page: " +
                    manualPageCommand(args.empty() ? nullptr : args[0].c_str()) + "\n";
    b.app.footer(b.literalHelp);
    b.app.formatter(std::make_shared<UsageFormatter>());
    b.app.set_version_flag("-V,--version",
                           std::string(kProgram) + " " + VORNALEK_VERSION + "\n" + kVersionNotice);
    b.module = defaultModulePath(args.empty() ? nullptr : args[0].c_str());
    std::array<CLI::App*, kCommands.size()> apps{};
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        apps[i] = kCommands[i].add(b, kCommands[i].name);

    if (args.size() < 2) {
        throw UsageError("a command is required: " + commandList(" or ") + " (see " +
                         std::string(kProgram) + " --help)");
    }
    const std::string& first = args[1];
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (!first.empty() && first[0] == '-') {
        // The program's own options, --help and --version, answer and end.
        refuseUnknownOptions({first}, optionNames(b.app));
        if (auto answered = parseOptions(b, first, rest)) return *answered;
        throw UsageError("a command is required after " + echoText(first));
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        const Command& command = kCommands[i];
        names.push_back(command.name);
        if (first != command.name) continue;
        if (command.optionsAnywhere) return command.main(b, *apps[i], rest);
        const SplitWords split = splitWords(rest, optionNames(*apps[i]));
        if (auto answered = parseOptions(b, first, split.options)) return *answered;
        return command.main(b, *apps[i], split.literals);
    }
    const std::string hint = suggestion(first, names);
    throw UsageError("unknown command '" + echoText(first) + "'" +
                     (hint.empty() ? "; the commands are " + commandList(" and ") : hint));
}

// The exception in flight, as the bench's last line and its exit status.
int reportException() {
    try {
        throw;
    } catch (const UsageError& e) {
        std::cerr << kProgram << ": " << benchLineText(e.what()) << '\n';
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        std::cerr << kProgram << ": out of memory\n";
    } catch (const std::exception& e) {
        // engine::ModuleError among them: a module that cannot be loaded.
        std::cerr << kProgram << ": " << benchLineText(e.what()) << '\n';
    } catch (...) {
        std::cerr << kProgram << ": an unknown failure\n";
    }
    return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
#if !defined(_WIN32)
    // A data file whose reader went away is a write error for the block to
    // report, not the silent end of the bench.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    try {
        return benchMain(std::vector<std::string>(argv, argv + argc));
    } catch (...) {
        return reportException();
    }
}
