// SPDX-License-Identifier: MIT
// Running a program from a test: in a folder of the test's own, with its
// environment changed as the test asks, standard input from a file or empty,
// and its exit status (or the signal that ended it), standard output and
// standard error kept. Also the quoting of a word for the shell.
#ifndef VORNALEK_TESTS_PROCESS_H
#define VORNALEK_TESTS_PROCESS_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

extern char** environ;

namespace vornalek::test {

// A word for the shell, quoted so that nothing in it is special.
inline std::string shellQuoted(const std::string& word) {
    std::string out = "'";
    for (char ch : word) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

// The last line of a text, without its line end.
inline std::string lastLineOf(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const std::size_t at = text.rfind('\n');
    return at == std::string::npos ? text : text.substr(at + 1);
}

struct ProgramRun {
    std::filesystem::path dir;  // the working directory
    std::string program;        // a path, or a name looked up on this process's PATH
    std::vector<std::string> args;
    // NAME=value assignments, in place of the value this process has.
    std::vector<std::string> environment = {};
    // Names this process has that the program does not get.
    std::vector<std::string> unset = {};
    // Shell text put before the program, such as "wine" or a change of
    // user; the shell that reads it runs with the program's environment.
    std::string shellPrefix = {};
    // Standard input; empty (/dev/null) when none.
    std::optional<std::filesystem::path> input = {};
    // The folder of the files that take standard output and error (.out and
    // .err, removed once read); dir when none.
    std::optional<std::filesystem::path> outputs = {};
};

struct ProgramOutcome {
    bool exited = false;  // false: ended by a signal, or not started
    int status = -1;      // the exit status when exited
    int signal = 0;       // the signal that ended it, or 0
    std::string out;
    std::string err;
};

namespace process_detail {

inline std::string nameOf(const std::string& assignment) {
    return assignment.substr(0, assignment.find('='));
}

// This process's environment with the run's changes.
inline std::vector<std::string> environmentOf(const ProgramRun& run) {
    std::vector<std::string> names = run.unset;
    for (const std::string& assignment : run.environment) names.push_back(nameOf(assignment));
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool dropped = false;
        for (const std::string& name : names) dropped = dropped || nameOf(entry) == name;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), run.environment.begin(), run.environment.end());
    return env;
}

inline std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace process_detail

inline ProgramOutcome runProgram(const ProgramRun& run) {
    std::vector<std::string> args;
    if (!run.shellPrefix.empty()) {
        args = {"/bin/sh", "-c", "exec " + run.shellPrefix + " \"$@\"", "sh"};
    }
    args.push_back(run.program);
    args.insert(args.end(), run.args.begin(), run.args.end());
    std::vector<std::string> env = process_detail::environmentOf(run);
    std::vector<char*> argv = process_detail::pointersTo(args);
    std::vector<char*> envp = process_detail::pointersTo(env);

    const std::filesystem::path outputs = run.outputs.value_or(run.dir);
    const std::string dirText = run.dir.string();
    const std::string inPath = run.input ? run.input->string() : std::string("/dev/null");
    const std::string outPath = (outputs / ".out").string();
    const std::string errPath = (outputs / ".err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addchdir_np(&actions, dirText.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramOutcome outcome;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        return outcome;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            ADD_FAILURE() << "waitpid: " << std::strerror(errno);
            return outcome;
        }
    }
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.out = readFile(outPath).value_or("");
    outcome.err = readFile(errPath).value_or("");
    std::error_code ignored;
    std::filesystem::remove(outPath, ignored);
    std::filesystem::remove(errPath, ignored);
    return outcome;
}

// Runs `program args` in dir with the assignments ("NAME=value") in its
// environment; standard input is empty.
inline ProgramOutcome runProgram(const std::filesystem::path& dir, const std::string& program,
                                 const std::vector<std::string>& environment,
                                 const std::vector<std::string>& args) {
    ProgramRun run{dir, program, args};
    run.environment = environment;
    return runProgram(run);
}

}  // namespace vornalek::test

#endif
