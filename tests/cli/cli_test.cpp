// SPDX-License-Identifier: MIT
// End-to-end cases of vornalek-sim: each case of the cases file runs the
// built program as a subprocess in a fresh directory and compares its exit
// status, standard output, standard error (whole or its last line) and data
// files.
//
// Environment:
//   VORNALEK_SIM          program to run (default: the vornalek-sim built here)
//   VORNALEK_SIM_WRAPPER  command put before it, such as "wine"
//   VORNALEK_SIM_MODULE   module file for copy-module, whose extension
//                         "{ext}" stands for (default: the module next to
//                         the program, .mexw32 for a .exe)
//   VORNALEK_SIM_CRLF     when 1, the program writes text lines ending in
//                         "\r\n"; expected texts are compared that way
//   VORNALEK_CLI_CASES    cases file (default: cases.txt beside this source)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_cases.h"
#include "support/files.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using vornalek::test::CliCase;
using vornalek::test::expandExt;
using vornalek::test::readFile;
using vornalek::test::writeFile;

std::string environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string program() { return environment("VORNALEK_SIM", VORNALEK_SIM_PATH); }

std::string moduleExt() {
    const std::string module = environment("VORNALEK_SIM_MODULE", "");
    if (!module.empty()) return fs::path(module).extension().string();
    return fs::path(program()).extension() == ".exe" ? ".mexw32" : ".mexa64";
}

std::string modulePath() {
    return environment("VORNALEK_SIM_MODULE",
                       (fs::path(program()).parent_path() / ("vornalek" + moduleExt())).string());
}

bool crlf() { return environment("VORNALEK_SIM_CRLF", "0") == "1"; }

// Expected text lines as the program writes them.
std::string asWritten(const std::string& text) {
    if (!crlf()) return text;
    std::string out;
    for (char ch : text) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

std::string lastLine(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (crlf() && !text.empty() && text.back() == '\r') text.pop_back();
    const std::size_t at = text.rfind('\n');
    return at == std::string::npos ? text : text.substr(at + 1);
}

// Whether text holds this line whole.
bool hasLine(const std::string& text, const std::string& line) {
    std::istringstream lines(text);
    for (std::string each; std::getline(lines, each);) {
        if (!each.empty() && each.back() == '\r') each.pop_back();
        if (each == line) return true;
    }
    return false;
}

std::vector<CliCase> allCases() {
    return vornalek::test::loadCliCases(environment("VORNALEK_CLI_CASES", VORNALEK_CLI_CASES));
}

class CliCaseTest : public testing::TestWithParam<CliCase> {
protected:
    void SetUp() override { fs::create_directory(base_ / "run"); }

    vornalek::test::TempDir temp_;
    const fs::path base_ = temp_.path();
};

TEST_P(CliCaseTest, BehavesAsRecorded) {
    const CliCase& c = GetParam();
    SCOPED_TRACE("case " + c.name + " (cases file line " + std::to_string(c.line) + ")");
    const fs::path dir = base_ / "run";
    const std::string ext = moduleExt();
    for (const auto& [name, bytes] : c.given) {
        const fs::path path = dir / expandExt(name, ext);
        fs::create_directories(path.parent_path());
        writeFile(path, bytes);
    }
    for (const std::string& name : c.moduleCopies)
        fs::copy_file(modulePath(), dir / expandExt(name, ext));

    vornalek::test::ProgramRun run{dir, program(), {}};
    for (const std::string& arg : c.args) run.args.push_back(expandExt(arg, ext));
    run.shellPrefix = environment("VORNALEK_SIM_WRAPPER", "");
    if (c.stdinFile) run.input = dir / *c.stdinFile;
    run.outputs = base_;
    const vornalek::test::ProgramOutcome o = vornalek::test::runProgram(run);
    ASSERT_TRUE(o.exited) << "ended by signal " << o.signal;

    const std::string& out = o.out;
    const std::string& err = o.err;
    EXPECT_EQ(o.status, c.exitStatus) << "stderr:\n" << err;
    if (c.stdoutText) {
        EXPECT_EQ(out, asWritten(*c.stdoutText));
    }
    if (c.stderrLastLine) {
        EXPECT_EQ(lastLine(err), *c.stderrLastLine) << "stderr:\n" << err;
    }
    for (const std::string& line : c.stdoutLines) {
        EXPECT_TRUE(hasLine(out, line)) << "no line \"" << line << "\" in stdout:\n" << out;
    }
    for (const std::string& line : c.stderrLines) {
        EXPECT_TRUE(hasLine(err, line)) << "no line \"" << line << "\" in stderr:\n" << err;
    }
    if (c.stderrText) {
        EXPECT_EQ(err, asWritten(*c.stderrText));
    }
    for (const auto& [name, bytes] : c.files) {
        const fs::path path = dir / expandExt(name, ext);
        ASSERT_TRUE(fs::exists(path)) << name;
        EXPECT_EQ(readFile(path), asWritten(bytes)) << name;
    }
    for (const std::string& name : c.absent) EXPECT_FALSE(fs::exists(dir / name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CliCaseTest, testing::ValuesIn(allCases()), [](const auto& p) {
    std::string name = p.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

}  // namespace
