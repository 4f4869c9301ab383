// SPDX-License-Identifier: MIT
// The module file as the host sees it: one dynamic symbol, mexFunction, and
// no load-time code of the module's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "module/loaded_module.h"

namespace {

using vornalek::test::modulePath;

// Lines printed by the command.
std::vector<std::string> run(const std::string& command) {
    std::vector<std::string> lines;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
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
    for (const std::string& line :
         run(std::string(VORNALEK_NM) + " -D --defined-only " + modulePath())) {
        names.push_back(lastWord(line));
    }
    EXPECT_EQ(names, std::vector<std::string>{"mexFunction"});
}

TEST(ExportsTest, NoGlobalConstructors) {
    std::vector<std::string> symbols = run(std::string(VORNALEK_NM) + " " + modulePath());
    ASSERT_FALSE(symbols.empty());
    for (const std::string& line : symbols) {
        EXPECT_EQ(line.find("_GLOBAL__sub_I"), std::string::npos) << line;
    }
}

}  // namespace
