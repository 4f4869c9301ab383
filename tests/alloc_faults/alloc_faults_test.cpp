// SPDX-License-Identifier: MIT
// vornalek-sim when memory runs out: for each K, the K-th allocation of one
// kind from main on fails (support/failing_alloc.cpp, preloaded): a malloc
// or calloc, or an operator new. K runs 1, 2, ... until a run makes fewer
// than K such calls (or, where a case says so, until the first run that
// ends as the undisturbed one). Every run either ends as the undisturbed
// run does, with the same output, data file and picture, or ends with exit
// status 1 and the bench's message for the failure, leaving no picture and
// no stray file; never by std::terminate or a signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/fault_loop.h"
#include "support/files.h"
#include "support/process.h"
#include "support/stand_in_gnuplot.h"

namespace {

namespace fs = std::filesystem;
using vornalek::test::faultLoop;
using vornalek::test::kDrawScript;
using vornalek::test::kPngEnd;
using vornalek::test::kPngSignature;
using vornalek::test::lastLineOf;
using vornalek::test::ProgramOutcome;
using vornalek::test::ProgramRun;
using vornalek::test::readFile;
using vornalek::test::runProgram;
using vornalek::test::standInGnuplot;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

// The allocations that fail, and what a run must say when one does.
enum class Kind {
    // malloc or calloc: the bench may also take another path to the same
    // end; a failed run says what failed in a line of the bench.
    malloc,
    // operator new: a failed run ends with "vornalek-sim: out of memory".
    newCall,
};

struct CommandLine {
    const char* name;
    Kind kind;
    std::vector<std::string> args;
    std::vector<std::string> environment = {};  // more assignments NAME=value
    std::string inputCsv = {};                  // in.csv, when not empty
    // The picture the command draws with the stand-in gnuplot (on PATH),
    // which draws the script it is handed; empty: none.
    std::string picture = {};
    // The undisturbed run's output and data file rec.txt, when given.
    std::optional<std::string> out = {};
    std::optional<std::string> dataFile = {};
    // Every call is failed in turn, also past one that the program answers
    // by other means; else the sweep ends at the first run that ends as the
    // undisturbed one.
    bool everyCall = false;
    // Fewer runs than this means the allocator was not preloaded at all.
    long atLeast = 2;

    // A copy with one field set: the table's rows name what they change.
    template <class T, class V>
    CommandLine set(T CommandLine::*field, V value) const {
        CommandLine c = *this;
        c.*field = std::move(value);
        return c;
    }
    CommandLine with(std::vector<std::string> assignments) const {
        return set(&CommandLine::environment, std::move(assignments));
    }
    CommandLine reading(std::string csv) const { return set(&CommandLine::inputCsv, csv); }
    CommandLine drawing(std::string file) const { return set(&CommandLine::picture, file); }
    CommandLine printing(std::string text) const { return set(&CommandLine::out, text); }
    CommandLine writing(std::string text) const { return set(&CommandLine::dataFile, text); }
    CommandLine atEveryCall(long runs = 2) const {
        CommandLine c = *this;
        c.everyCall = true;
        c.atLeast = runs;
        return c;
    }
};

void PrintTo(const CommandLine& c, std::ostream* out) { *out << c.name; }

struct RunResult {
    ProgramOutcome outcome;
    std::optional<std::string> dataFile;
    std::optional<std::string> picture;
    std::vector<std::string> strays;  // files the run left besides its own
    bool injected = false;
};

// The folder's files that are neither the test's nor the run's.
std::vector<std::string> straysIn(const fs::path& dir, const CommandLine& c) {
    std::set<std::string> own = {"rec.txt", "mark", "in.csv", "bin"};
    if (!c.picture.empty()) own.insert(c.picture);
    std::vector<std::string> strays;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (own.count(name) == 0) strays.push_back(name);
    }
    return strays;
}

// Runs the command line in dir with the K-th allocation failing (K 0: none).
RunResult runBench(const fs::path& dir, const CommandLine& c, long k) {
    fs::remove(dir / "rec.txt");
    fs::remove(dir / "mark");
    if (!c.picture.empty()) fs::remove(dir / c.picture);
    ProgramRun run{dir, VORNALEK_SIM_PATH, c.args, c.environment};
    run.unset = {"LD_PRELOAD"};
    if (!c.picture.empty()) run.environment.push_back("PATH=" + (dir / "bin").string());
    if (k > 0) {
        const char* const variable =
            c.kind == Kind::malloc ? "VORNALEK_FAIL_ALLOC" : "VORNALEK_FAIL_NEW";
        run.environment.push_back(std::string(variable) + "=" + std::to_string(k));
        run.environment.push_back(std::string(variable) + "_MARK=" + (dir / "mark").string());
        run.environment.push_back("LD_PRELOAD=" + std::string(VORNALEK_FAILING_ALLOC_PATH));
    }
    RunResult result;
    result.outcome = runProgram(run);
    result.dataFile = readFile(dir / "rec.txt");
    if (!c.picture.empty()) result.picture = readFile(dir / c.picture);
    result.strays = straysIn(dir, c);
    result.injected = fs::exists(dir / "mark");
    return result;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

bool endsAsUndisturbed(const RunResult& run, const RunResult& undisturbed) {
    return run.outcome.status == undisturbed.outcome.status &&
           run.outcome.out == undisturbed.outcome.out && run.outcome.err == undisturbed.outcome.err;
}

// What is wrong with a run whose K-th allocation failed; empty when nothing.
std::string problemOf(const CommandLine& c, const RunResult& run, const RunResult& undisturbed) {
    const ProgramOutcome& o = run.outcome;
    if (!o.exited) return "ended by signal " + std::to_string(o.signal) + "; stderr: " + o.err;
    if (!run.strays.empty()) return "left the file " + run.strays.front();
    const bool succeeded = c.kind == Kind::malloc ? o.status == 0 && undisturbed.outcome.status == 0
                                                  : endsAsUndisturbed(run, undisturbed);
    if (succeeded || !run.injected) {
        if (!run.injected && !endsAsUndisturbed(run, undisturbed))
            return "with no allocation failing, exit status " + std::to_string(o.status) +
                   "; stderr: " + o.err;
        if (o.status != undisturbed.outcome.status)
            return "exit status " + std::to_string(o.status) + "; stderr: " + o.err;
        if (o.out != undisturbed.outcome.out) return "succeeded with other output: " + o.out;
        if (run.dataFile != undisturbed.dataFile)
            return "succeeded with another data file: " + run.dataFile.value_or("(none)");
        if (run.picture != undisturbed.picture) return "succeeded with another picture";
        return "";
    }
    if (run.picture) return "exit status " + std::to_string(o.status) + " with a picture; " + o.err;
    if (o.status != 1) return "exit status " + std::to_string(o.status) + "; stderr: " + o.err;
    if (c.kind == Kind::newCall) {
        if (lastLineOf(o.err) != "vornalek-sim: out of memory")
            return "exit status 1 without \"vornalek-sim: out of memory\"; stderr: " + o.err;
        return "";
    }
    // A picture that cannot be read back for want of memory is a memory failure.
    if (o.err.find("cannot be read back") != std::string::npos)
        return "a memory failure told as another: " + o.err;
    // Every file the run names exists: a missing file is not the reason.
    if (o.err.find("No such file or directory") != std::string::npos)
        return "another reason than the failure: " + o.err;
    // Every data file can be opened: an open that failed ran out of memory.
    if (o.err.find("Could not open the data file") != std::string::npos)
        return "a lack of memory told as a file that cannot be opened: " + o.err;
    if (firstLine(o.err).rfind("vornalek-sim: ", 0) != 0)
        return "exit status 1 without a message of the bench; stderr: " + o.err;
    return "";
}

// A data file of 10 rows of 25 values, which the reader takes in more than
// one allocation.
std::string wideRows() {
    std::string text;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 25; ++c) text += std::to_string(r) + "." + std::to_string(c) + "0001;";
        text += '\n';
    }
    return text;
}

class AllocationFaults : public testing::TestWithParam<CommandLine> {};

TEST_P(AllocationFaults, EveryFailedAllocationEndsInAMessageOrAsUndisturbed) {
    const TempDir dir;
    const CommandLine& c = GetParam();
    if (!c.inputCsv.empty()) writeFile(dir.path() / "in.csv", c.inputCsv);
    if (!c.picture.empty()) standInGnuplot(dir.path(), kDrawScript);
    const RunResult undisturbed = runBench(dir.path(), c, 0);
    ASSERT_TRUE(undisturbed.outcome.exited) << undisturbed.outcome.err;
    ASSERT_TRUE(undisturbed.strays.empty()) << undisturbed.strays.front();
    if (c.out) {
        ASSERT_EQ(undisturbed.outcome.status, 0) << undisturbed.outcome.err;
        ASSERT_EQ(undisturbed.outcome.out, *c.out);
    }
    if (c.dataFile) {
        ASSERT_EQ(undisturbed.dataFile, *c.dataFile);
    }
    if (!c.picture.empty()) {
        // The stand-in drew the script it was handed, rows and all.
        ASSERT_TRUE(undisturbed.picture) << undisturbed.outcome.err;
        const std::string& png = *undisturbed.picture;
        ASSERT_GT(png.size(), kPngSignature.size() + kPngEnd.size());
        ASSERT_EQ(png.substr(0, kPngSignature.size()), kPngSignature);
        ASSERT_EQ(png.substr(png.size() - kPngEnd.size()), kPngEnd);
        ASSERT_NE(png.find("$rows << EOD\n"), std::string::npos) << png;
    }

    std::vector<std::string> problems;
    const long k = faultLoop(1000000, [&](long call, bool& reachedEnd) {
        const RunResult run = runBench(dir.path(), c, call);
        if (std::string problem = problemOf(c, run, undisturbed); !problem.empty()) {
            problems.push_back("allocation " + std::to_string(call) + ": " + problem);
        }
        reachedEnd = !run.injected || (!c.everyCall && endsAsUndisturbed(run, undisturbed));
    });
    EXPECT_GE(k, c.atLeast);
    std::string shown;
    for (std::size_t i = 0; i < problems.size() && i < 10; ++i) shown += problems[i] + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " of " << k << " runs failed badly:\n"
                                  << shown;
}

const char* const kRunOutput = "5 sample hits from t = 0 to t = 1 (sample time 0.25)\n";
const char* const kCsv = "t;u\n0;1\n0.5;2\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLines, AllocationFaults,
    testing::Values(
        // malloc and calloc, at every call of the run: hundreds of them.
        CommandLine{"MallocRun",
                    Kind::malloc,
                    {"run", "--stop", "1", "2", "[0 1]", "0.25", "'rec.txt'", "'%6d'", "3"}}
            .printing(kRunOutput)
            .writing("     0    71\n    16    89\n    31    99\n    45    99\n    59    89\n")
            .atEveryCall(101),
        // A tuning, an input file with a header line and a picture.
        CommandLine{"MallocTunedRunOfAnInputWithAPicture",
                    Kind::malloc,
                    {"run", "--stop", "1", "--tune", "0.5:4='%g;'", "--input", "in.csv", "--plot",
                     "rec.png", "1", "[0 1]", "0.25", "'rec.txt'", "'%g '", "1"}}
            .reading(kCsv)
            .drawing("rec.png")
            .printing(kRunOutput)
            .writing("1;\n1;\n2;\n2;\n2;\n")
            .atEveryCall(101),
        // operator new.
        CommandLine{"NewTunedRun",
                    Kind::newCall,
                    {"run", "--stop", "1", "--tune", "0.5:4='%g;'", "2", "[0 1]", "0.25",
                     "'rec.txt'", "'%g '", "1"}}
            .printing(kRunOutput),
        CommandLine{"NewMalformedLiteral", Kind::newCall, {"sizes", "2", "[0 1", "0.25"}},
        CommandLine{"NewRawCall", Kind::newCall, {"call", "--nlhs", "1", "[]", "[]", "[]", "0"}},
        CommandLine{"NewHelp", Kind::newCall, {"run", "--help"}},
        CommandLine{"NewUnknownCommand", Kind::newCall, {"runn"}},
        CommandLine{"NewCsvInput",
                    Kind::newCall,
                    {"run", "--stop", "1", "--input", "in.csv", "1", "[0 1]", "1/4", "'rec.txt'",
                     "'%g '", "1"}}
            .reading(kCsv)
            .printing(kRunOutput),
        // Without gnuplot on PATH the data file is read, then refused.
        CommandLine{"NewPlot", Kind::newCall, {"plot", "in.csv", "--ts", "1", "-o", "r.png"}}
            .with({"PATH=/nonexistent"})
            .reading("0;1\n0.5;2\n"),
        CommandLine{"NewPlotDrawn", Kind::newCall, {"plot", "in.csv", "--ts", "0.1", "-o", "r.png"}}
            .reading(wideRows())
            .drawing("r.png")
            .atEveryCall(),
        CommandLine{"NewTunedRunOfAnInputWithAPicture",
                    Kind::newCall,
                    {"run", "--stop", "1", "--tune", "0.5:4='%g;'", "--input", "in.csv", "--plot",
                     "rec.png", "1", "[0 1]", "1/4", "'rec.txt'", "'%g '", "1"}}
            .reading(kCsv)
            .drawing("rec.png")
            .printing(kRunOutput)),
    [](const testing::TestParamInfo<CommandLine>& p) { return std::string(p.param.name); });

}  // namespace
