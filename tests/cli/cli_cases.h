// SPDX-License-Identifier: MIT
// The end-to-end cases of the test bench, read from a cases file (see
// cases.txt for the format), and how to run one against a built program.
#ifndef VORNALEK_TESTS_CLI_CASES_H
#define VORNALEK_TESTS_CLI_CASES_H

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vornalek::test {

struct CliCase {
    std::string name;
    int line = 0;  // where the case begins in the file
    std::vector<std::string> args;
    int exitStatus = 0;
    std::optional<std::string> stdoutText;                   // whole standard output
    std::optional<std::string> stderrLastLine;               // last line of standard error
    std::vector<std::string> stdoutLines;                    // lines standard output must hold
    std::vector<std::string> stderrLines;                    // lines standard error must hold
    std::optional<std::string> stdinFile;                    // a given file read as standard input
    std::optional<std::string> stderrText;                   // whole standard error
    std::vector<std::pair<std::string, std::string>> given;  // files made before the run
    std::vector<std::pair<std::string, std::string>> files;  // files expected after it
    std::vector<std::string> absent;                         // files that must not exist
    std::vector<std::string> moduleCopies;                   // copies of the module to make
};

// Shows a case by its name in test reports.
void PrintTo(const CliCase& c, std::ostream* out);

// Reads the cases; throws std::runtime_error naming the line of a
// malformed entry.
std::vector<CliCase> loadCliCases(const std::string& path);

// Replaces every "{ext}" in text by ext.
std::string expandExt(std::string text, const std::string& ext);

}  // namespace vornalek::test

#endif
