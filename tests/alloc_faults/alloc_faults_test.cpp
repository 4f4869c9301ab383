// SPDX-License-Identifier: MIT
// vornalek-sim run with its K-th allocation from main on failing, for
// K = 1, 2, ... until a run makes fewer than K allocations. At every K the
// run either succeeds with the same output, data file and picture as an
// undisturbed run, or ends with exit status 1 and a message of the bench,
// leaving no picture; it never ends by a signal.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/fault_loop.h"
#include "support/files.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using vornalek::test::faultLoop;
using vornalek::test::ProgramOutcome;
using vornalek::test::ProgramRun;
using vornalek::test::readFile;
using vornalek::test::runProgram;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

struct CommandLine {
    const char* name;
    std::vector<std::string> args;
    std::string out;       // of the undisturbed run
    std::string dataFile;  // of the undisturbed run
    bool plot = false;     // with a stand-in gnuplot that draws rec.png
};

// The PNG the stand-in gnuplot draws: the bytes the bench takes for a
// whole PNG, its signature and its end chunk.
const std::string kStandInPng("\x89PNG\r\n\x1a\n\0\0\0\0IEND\xae\x42\x60\x82", 20);

struct RunResult {
    bool exited = false;
    int status = -1;  // the exit status when exited
    int signal = 0;   // the signal that ended it
    std::string out;
    std::string err;
    std::string dataFile;  // empty when none was written
    std::optional<std::string> picture;
    std::vector<std::string> strays;  // files the run left besides its own
    bool injected = false;
};

// The folder's files that are neither the test's nor the run's.
std::vector<std::string> straysIn(const fs::path& dir) {
    std::vector<std::string> strays;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "rec.txt" && name != "rec.png" && name != "mark" && name != "in.csv" &&
            name != "bin") {
            strays.push_back(name);
        }
    }
    return strays;
}

// Runs the bench in `dir` with the command line; failAt 0 injects nothing.
RunResult runBench(const fs::path& dir, const CommandLine& c, long failAt) {
    for (const char* name : {"rec.txt", "rec.png", "mark"}) fs::remove(dir / name);
    ProgramRun run{dir, VORNALEK_SIM_PATH, c.args};
    run.unset = {"LD_PRELOAD"};
    if (c.plot) run.environment.push_back("PATH=" + (dir / "bin").string());
    if (failAt > 0) {
        run.environment.push_back("LD_PRELOAD=" + std::string(VORNALEK_FAILING_ALLOC_PATH));
        run.environment.push_back("VORNALEK_FAIL_ALLOC=" + std::to_string(failAt));
        run.environment.push_back("VORNALEK_FAIL_ALLOC_MARK=" + (dir / "mark").string());
    }
    const ProgramOutcome o = runProgram(run);
    RunResult result;
    result.exited = o.exited;
    result.status = o.status;
    result.signal = o.signal;
    result.out = o.out;
    result.err = o.err;
    result.dataFile = readFile(dir / "rec.txt").value_or("");
    result.picture = readFile(dir / "rec.png");
    result.strays = straysIn(dir);
    result.injected = fs::exists(dir / "mark");
    return result;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// What is wrong with a run whose K-th allocation failed; empty when nothing.
std::string problemOf(const RunResult& run, const RunResult& undisturbed) {
    if (!run.exited) {
        return "ended by signal " + std::to_string(run.signal) + "; stderr: " + run.err;
    }
    if (!run.strays.empty()) return "left the file " + run.strays.front();
    const int code = run.status;
    if (code == 0) {
        if (run.out != undisturbed.out) return "succeeded with other output: " + run.out;
        if (run.dataFile != undisturbed.dataFile)
            return "succeeded with another data file: " + run.dataFile;
        if (run.picture != undisturbed.picture) return "succeeded with another picture";
        return "";
    }
    if (run.picture) return "exit status " + std::to_string(code) + " with a picture; " + run.err;
    if (code != 1) return "exit status " + std::to_string(code) + "; stderr: " + run.err;
    // Every file the run names exists: a missing file is not the reason.
    if (run.err.find("No such file or directory") != std::string::npos)
        return "another reason than the failure: " + run.err;
    if (firstLine(run.err).rfind("vornalek-sim: ", 0) != 0) {
        return "exit status 1 without a message of the bench; stderr: " + run.err;
    }
    return "";
}

void PrintTo(const CommandLine& c, std::ostream* out) { *out << c.name; }

class AllocationFaults : public testing::TestWithParam<CommandLine> {};

TEST_P(AllocationFaults, EveryFailedAllocationEndsInAMessageOrASuccess) {
    const TempDir dir;
    const CommandLine& c = GetParam();
    writeFile(dir.path() / "in.csv", "t;u\n0;1\n0.5;2\n");
    if (c.plot) {
        // It reads the script and draws the smallest whole PNG.
        fs::create_directory(dir.path() / "bin");
        writeFile(dir.path() / "bin" / "gnuplot",
                  "#!/bin/sh\n/bin/cat >/dev/null\n"
                  "printf '\\211PNG\\r\\n\\032\\n\\000\\000\\000\\000IEND\\256B`\\202'\n");
        fs::permissions(dir.path() / "bin" / "gnuplot", fs::perms::owner_all);
    }
    const RunResult undisturbed = runBench(dir.path(), c, 0);
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.err;
    ASSERT_EQ(undisturbed.out, c.out);
    ASSERT_EQ(undisturbed.dataFile, c.dataFile);
    if (c.plot) {
        ASSERT_EQ(undisturbed.picture, kStandInPng);
    }

    std::vector<std::string> problems;
    // Ends with a failure when the run never stops allocating.
    const long k = faultLoop(1000000, [&](long call, bool& reachedEnd) {
        const RunResult run = runBench(dir.path(), c, call);
        if (!run.injected) {
            EXPECT_EQ(problemOf(run, undisturbed), "") << "with no allocation failing";
            reachedEnd = true;
            return;
        }
        if (std::string problem = problemOf(run, undisturbed); !problem.empty()) {
            problems.push_back("allocation " + std::to_string(call) + ": " + problem);
        }
    });
    // A run makes hundreds of allocations; far fewer means the allocator
    // was not preloaded at all.
    EXPECT_GT(k, 100);
    std::string shown;
    for (std::size_t i = 0; i < problems.size() && i < 10; ++i) shown += problems[i] + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " of " << k - 1 << " runs failed badly:\n"
                                  << shown;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, AllocationFaults,
    testing::Values(
        CommandLine{"Run",
                    {"run", "--stop", "1", "2", "[0 1]", "0.25", "'rec.txt'", "'%6d'", "3"},
                    "5 sample hits from t = 0 to t = 1 (sample time 0.25)\n",
                    "     0    71\n    16    89\n    31    99\n    45    99\n    59    89\n"},
        // A tuning, an input file with a header line and a picture.
        CommandLine{"TunedRunOfAnInputWithAPicture",
                    {"run", "--stop", "1", "--tune", "0.5:4='%g;'", "--input", "in.csv", "--plot",
                     "rec.png", "1", "[0 1]", "0.25", "'rec.txt'", "'%g '", "1"},
                    "5 sample hits from t = 0 to t = 1 (sample time 0.25)\n",
                    "1;\n1;\n2;\n2;\n2;\n",
                    true}),
    [](const testing::TestParamInfo<CommandLine>& p) { return std::string(p.param.name); });

}  // namespace
