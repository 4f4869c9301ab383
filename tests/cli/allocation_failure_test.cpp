// SPDX-License-Identifier: MIT
// vornalek-sim when memory runs out: for each K, the K-th allocation by
// operator new from main on fails (support/failing_alloc.cpp, preloaded), until a
// run makes fewer than K calls. Every run must end with exit status 1 and
// the line "vornalek-sim: out of memory", leaving no picture, or as the
// undisturbed run ends, with the same picture: never by std::terminate or a
// signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/fault_loop.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using vornalek::test::faultLoop;
using vornalek::test::lastLineOf;
using vornalek::test::ProgramOutcome;
using vornalek::test::readFile;
using vornalek::test::runProgram;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

struct CommandLine {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> environment = {};  // more assignments NAME=value
    std::string inputCsv = {};                  // in.csv, when not empty
    // The picture the command draws, with a stand-in gnuplot on PATH that
    // draws the script it is handed into a PNG; empty: none.
    std::string picture = {};
    // Every call is failed in turn, also past one that the program answers
    // by other means, which must then end as the undisturbed run; else the
    // sweep ends at the first run that ends as the undisturbed one.
    bool everyCall = false;
};

// The command line in dir, the K-th allocation failing (K 0: none).
ProgramOutcome runFailing(const TempDir& dir, const CommandLine& c, long k) {
    std::vector<std::string> environment = c.environment;
    if (!c.picture.empty()) {
        fs::remove(dir.file(c.picture));
        environment.push_back("PATH=" + dir.file("bin"));
    }
    fs::remove(dir.file("mark"));
    environment.push_back("VORNALEK_FAIL_NEW=" + std::to_string(k));
    environment.push_back("VORNALEK_FAIL_NEW_MARK=" + dir.file("mark"));
    environment.push_back(std::string("LD_PRELOAD=") + VORNALEK_FAILING_ALLOC_PATH);
    return runProgram(dir.path(), VORNALEK_SIM_PATH, environment, c.args);
}

void PrintTo(const CommandLine& c, std::ostream* out) { *out << c.name; }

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

class AllocationFailure : public testing::TestWithParam<CommandLine> {};

TEST_P(AllocationFailure, EndsInAMessage) {
    const TempDir dir;
    const CommandLine& c = GetParam();
    if (!c.inputCsv.empty()) writeFile(dir.file("in.csv"), c.inputCsv);
    if (!c.picture.empty()) {
        fs::create_directory(dir.path() / "bin");
        writeFile(dir.path() / "bin" / "gnuplot",
                  "#!/bin/sh\nprintf '\\211PNG\\r\\n\\032\\n'\n/bin/cat\n"
                  "printf '\\000\\000\\000\\000IEND\\256B`\\202'\n");
        fs::permissions(dir.path() / "bin" / "gnuplot", fs::perms::owner_all);
    }
    const ProgramOutcome undisturbed = runFailing(dir, c, 0);
    ASSERT_TRUE(undisturbed.exited);
    const std::optional<std::string> picture =
        c.picture.empty() ? std::nullopt : readFile(dir.file(c.picture));
    if (!c.picture.empty()) {
        ASSERT_TRUE(picture) << undisturbed.err;
    }
    const long k = faultLoop(100000, [&](long call, bool& reachedEnd) {
        const ProgramOutcome o = runFailing(dir, c, call);
        ASSERT_TRUE(o.exited) << "allocation " << call << ": ended by a signal\n" << o.err;
        const std::optional<std::string> drawn =
            c.picture.empty() ? std::nullopt : readFile(dir.file(c.picture));
        const bool injected = fs::exists(dir.file("mark"));
        if (!injected || (o.status == undisturbed.status && o.out == undisturbed.out &&
                          o.err == undisturbed.err)) {
            ASSERT_EQ(o.status, undisturbed.status) << "allocation " << call << "\n" << o.err;
            ASSERT_EQ(o.out, undisturbed.out) << "allocation " << call;
            ASSERT_EQ(o.err, undisturbed.err) << "allocation " << call;
            ASSERT_EQ(drawn, picture) << "allocation " << call << ": another picture";
            reachedEnd = !injected || !c.everyCall;
            return;
        }
        ASSERT_EQ(o.status, 1) << "allocation " << call << "\n" << o.err;
        ASSERT_EQ(lastLineOf(o.err), "vornalek-sim: out of memory") << "allocation " << call;
        ASSERT_FALSE(drawn) << "allocation " << call << ": a picture after the failure";
    });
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
                                "0;1\n0.5;2\n"},
                    CommandLine{"PlotDrawn",
                                {"plot", "in.csv", "--ts", "0.1", "-o", "r.png"},
                                {},
                                wideRows(),
                                "r.png",
                                true},
                    CommandLine{
                        "TunedRunOfAnInputWithAPicture",
                        {"run", "--stop", "1", "--tune", "0.5:4='%g;'", "--input", "in.csv",
                         "--plot", "rec.png", "1", "[0 1]", "1/4", "'rec.txt'", "'%g '", "1"},
                        {},
                        "t;u\n0;1\n0.5;2\n",
                        "rec.png"}),
    [](const testing::TestParamInfo<CommandLine>& p) { return std::string(p.param.name); });

}  // namespace
