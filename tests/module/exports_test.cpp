// SPDX-License-Identifier: MIT
// The module file as the host sees it: one dynamic symbol, mexFunction, and
// no load-time code of the module's own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "module/loaded_module.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using vornalek::test::modulePath;

// Lines printed by nm with these arguments, run in a folder of its own.
std::vector<std::string> nmLines(const std::vector<std::string>& args) {
    const vornalek::test::TempDir dir;
    const vornalek::test::ProgramOutcome o =
        vornalek::test::runProgram(dir.path(), VORNALEK_NM, {}, args);
    EXPECT_TRUE(o.exited && o.status == 0) << VORNALEK_NM << ": " << o.err;
    std::vector<std::string> lines;
    std::istringstream out(o.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
}

std::string lastWord(const std::string& line) {
    std::istringstream words(line);
    std::string word, last;
    while (words >> word) last = word;
    return last;
}

TEST(ExportsTest, DynamicSymbolTableHoldsMexFunctionAlone) {
    std::vector<std::string> names;
    for (const std::string& line : nmLines({"-D", "--defined-only", modulePath()})) {
        names.push_back(lastWord(line));
    }
    EXPECT_EQ(names, std::vector<std::string>{"mexFunction"});
}

TEST(ExportsTest, NoGlobalConstructors) {
    std::vector<std::string> symbols = nmLines({modulePath()});
    ASSERT_FALSE(symbols.empty());
    for (const std::string& line : symbols) {
        EXPECT_EQ(line.find("_GLOBAL__sub_I"), std::string::npos) << line;
    }
}

}  // namespace
