// SPDX-License-Identifier: MIT
// Running the built vornalek-sim from a test: in a folder of the test's
// own, with extra environment, its standard output and error kept.
#ifndef VORNALEK_TESTS_CLI_RUN_PROGRAM_H
#define VORNALEK_TESTS_CLI_RUN_PROGRAM_H

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace vornalek::test {

struct ProgramOutcome {
    bool exited = false;  // false: ended by a signal
    int status = -1;
    std::string out;
    std::string err;
};

// A word for the shell, quoted so that nothing in it is special.
inline std::string shellQuoted(const std::string& word) {
    std::string out = "'";
    for (char ch : word) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

inline std::string lastLineOf(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const std::size_t at = text.rfind('\n');
    return at == std::string::npos ? text : text.substr(at + 1);
}

// Runs `program args` in dir with the assignments ("NAME=value") in its
// environment; standard input is empty.
inline ProgramOutcome runProgram(const std::filesystem::path& dir, const std::string& program,
                                 const std::vector<std::string>& environment,
                                 const std::vector<std::string>& args) {
    std::string command = "cd " + shellQuoted(dir.string()) + " && env";
    for (const std::string& assignment : environment) command += " " + shellQuoted(assignment);
    command += " " + shellQuoted(program);
    for (const std::string& arg : args) command += " " + shellQuoted(arg);
    command += " >.out 2>.err </dev/null";
    const int status = std::system(command.c_str());
    ProgramOutcome outcome;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.out = readFile(dir / ".out").value_or("");
    outcome.err = readFile(dir / ".err").value_or("");
    std::filesystem::remove(dir / ".out");
    std::filesystem::remove(dir / ".err");
    return outcome;
}

}  // namespace vornalek::test

#endif
