// SPDX-License-Identifier: MIT
// vornalek-sim when memory runs out: for each K, the K-th allocation by
// operator new from main on fails (failing_new.cpp, preloaded), until a
// run sees no failure. Every run must end with exit status 1 and the line
// "vornalek-sim: out of memory", or as the undisturbed run ends: never by
// std::terminate or a signal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/run_program.h"

namespace {

using vornalek::test::lastLineOf;
using vornalek::test::ProgramOutcome;
using vornalek::test::runProgram;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

struct CommandLine {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> environment = {};  // more assignments NAME=value
    std::string inputCsv = {};                  // in.csv, when not empty
};

// The command line in dir, the K-th allocation failing (K 0: none).
ProgramOutcome runFailing(const TempDir& dir, const CommandLine& c, long k) {
    std::vector<std::string> environment = c.environment;
    environment.push_back("VORNALEK_FAIL_NEW=" + std::to_string(k));
    environment.push_back(std::string("LD_PRELOAD=") + VORNALEK_FAILING_NEW);
    return runProgram(dir.path(), VORNALEK_SIM_PATH, environment, c.args);
}

void PrintTo(const CommandLine& c, std::ostream* out) { *out << c.name; }

class AllocationFailure : public testing::TestWithParam<CommandLine> {};

TEST_P(AllocationFailure, EndsInAMessage) {
    const TempDir dir;
    const CommandLine& c = GetParam();
    if (!c.inputCsv.empty()) writeFile(dir.file("in.csv"), c.inputCsv);
    const ProgramOutcome undisturbed = runFailing(dir, c, 0);
    ASSERT_TRUE(undisturbed.exited);
    long k = 1;
    for (; k < 100000; ++k) {
        const ProgramOutcome o = runFailing(dir, c, k);
        ASSERT_TRUE(o.exited) << "allocation " << k << ": ended by a signal\n" << o.err;
        if (o.status == undisturbed.status && o.out == undisturbed.out &&
            o.err == undisturbed.err) {
            break;
        }
        ASSERT_EQ(o.status, 1) << "allocation " << k << "\n" << o.err;
        ASSERT_EQ(lastLineOf(o.err), "vornalek-sim: out of memory") << "allocation " << k;
    }
    EXPECT_GT(k, 1) << "no allocation failed";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, AllocationFailure,
    testing::Values(CommandLine{"TunedRun",
                                {"run", "--stop", "1", "--tune", "0.5:4='%g;'", "2", "[0 1]",
                                 "0.25", "'rec.txt'", "'%g '", "1"}},
                    CommandLine{"MalformedLiteral", {"sizes", "2", "[0 1", "0.25"}},
                    CommandLine{"RawCall", {"call", "--nlhs", "1", "[]", "[]", "[]", "0"}},
                    CommandLine{"Help", {"run", "--help"}}, CommandLine{"UnknownCommand", {"runn"}},
                    CommandLine{"CsvInput",
                                {"run", "--stop", "1", "--input", "in.csv", "1", "[0 1]", "1/4",
                                 "'rec.txt'", "'%g '", "1"},
                                {},
                                "t;u\n0;1\n0.5;2\n"},
                    // Without gnuplot on PATH the data file is read, then refused.
                    CommandLine{"Plot",
                                {"plot", "in.csv", "--ts", "1", "-o", "r.png"},
                                {"PATH=/nonexistent"},
                                "0;1\n0.5;2\n"}),
    [](const testing::TestParamInfo<CommandLine>& p) { return std::string(p.param.name); });

}  // namespace
