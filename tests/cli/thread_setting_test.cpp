// SPDX-License-Identifier: MIT
// VORNALEK_THREADS as a user of the bench meets it: a setting the writer
// cannot use is said once on standard error and the run goes on with the
// default threads, the data file unchanged; a usable one, or none, is
// silent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace {

using vornalek::test::ProgramOutcome;
using vornalek::test::ProgramRun;
using vornalek::test::readFile;
using vornalek::test::runProgram;
using vornalek::test::TempDir;

const char* const kUnusable =
    "vornalek: VORNALEK_THREADS must be a whole number from 1 to 64; the data file is written "
    "with the default threads (the processors this process may use, at most 16)\n";

struct SettingCase {
    std::optional<std::string> setting;  // nullopt: unset
    bool told;
};

const SettingCase kCases[] = {
    {"0", true},    {"65", true},  {"4x", true},          {" 4", true}, {"+4", true},
    {"-1", true},   {"1e1", true}, {"99999999999", true}, {"1", false}, {"64", false},
    {"004", false}, {"", false},   {std::nullopt, false},
};

TEST(ThreadSetting, AnUnusableSettingIsSaidOnceAndTheFileIsTheSame) {
    for (const SettingCase& c : kCases) {
        const std::string shown = c.setting ? "'" + *c.setting + "'" : "unset";
        const TempDir dir;
        ProgramRun run{dir.path(),
                       VORNALEK_SIM_PATH,
                       {"run", "--quiet", "2", "[0 1]", "0.5", "'rec.txt'", "'%g '", "1"}};
        if (c.setting) {
            run.environment.push_back("VORNALEK_THREADS=" + *c.setting);
        } else {
            run.unset.push_back("VORNALEK_THREADS");
        }
        const ProgramOutcome o = runProgram(run);
        EXPECT_TRUE(o.exited && o.status == 0) << shown << ": " << o.err;
        EXPECT_EQ(o.err, c.told ? kUnusable : "") << shown;
        EXPECT_EQ(readFile(dir.path() / "rec.txt"),
                  "0 70.7107 \n30.9017 98.7688 \n58.7785 89.1007 \n")
            << shown;
    }
}

}  // namespace
