// SPDX-License-Identifier: MIT
// vornalek-sim run with its K-th allocation from main on failing, for
// K = 1, 2, ... until a run makes fewer than K allocations. At every K the
// run either succeeds with the same output and data file as an undisturbed
// run, or ends with exit status 1 and a message of the bench; it never
// ends by a signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using vornalek::test::readFile;
using vornalek::test::TempDir;

const std::vector<std::string> kRunArgs = {"run",  "--stop",    "1",     "2", "[0 1]",
                                           "0.25", "'rec.txt'", "'%6d'", "3"};

struct RunResult {
    int status = 0;  // as waitpid gives it
    std::string out;
    std::string err;
    std::string dataFile;  // empty when none was written
    bool injected = false;
};

// Runs the bench in `dir` with kRunArgs; failAt 0 injects nothing.
RunResult runBench(const fs::path& dir, long failAt) {
    for (const char* name : {"rec.txt", "stdout", "stderr", "mark"}) fs::remove(dir / name);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) env.emplace_back(*e);
    }
    if (failAt > 0) {
        env.push_back("LD_PRELOAD=" + std::string(VORNALEK_FAIL_ALLOC_PATH));
        env.push_back("VORNALEK_FAIL_ALLOC=" + std::to_string(failAt));
        env.push_back("VORNALEK_FAIL_ALLOC_MARK=" + (dir / "mark").string());
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> args = {VORNALEK_SIM_PATH};
    args.insert(args.end(), kRunArgs.begin(), kRunArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string dirText = dir.string();
    const std::string outPath = (dir / "stdout").string();
    const std::string errPath = (dir / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dirText.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        return result;
    }
    waitpid(pid, &result.status, 0);
    result.out = readFile(dir / "stdout").value_or("");
    result.err = readFile(dir / "stderr").value_or("");
    result.dataFile = readFile(dir / "rec.txt").value_or("");
    result.injected = fs::exists(dir / "mark");
    return result;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// What is wrong with a run whose K-th allocation failed; empty when nothing.
std::string problemOf(const RunResult& run, const RunResult& undisturbed) {
    if (WIFSIGNALED(run.status)) {
        return "ended by signal " + std::to_string(WTERMSIG(run.status)) + "; stderr: " + run.err;
    }
    const int code = WEXITSTATUS(run.status);
    if (code == 0) {
        if (run.out != undisturbed.out) return "succeeded with other output: " + run.out;
        if (run.dataFile != undisturbed.dataFile)
            return "succeeded with another data file: " + run.dataFile;
        return "";
    }
    if (code != 1) return "exit status " + std::to_string(code) + "; stderr: " + run.err;
    if (firstLine(run.err).rfind("vornalek-sim: ", 0) != 0) {
        return "exit status 1 without a message of the bench; stderr: " + run.err;
    }
    return "";
}

TEST(AllocationFaults, EveryFailedAllocationEndsInAMessageOrASuccess) {
    const TempDir dir;
    const RunResult undisturbed = runBench(dir.path(), 0);
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.err;
    ASSERT_EQ(undisturbed.out, "5 sample hits from t = 0 to t = 1 (sample time 0.25)\n");
    ASSERT_EQ(undisturbed.dataFile,
              "     0    71\n    16    89\n    31    99\n    45    99\n    59    89\n");

    std::vector<std::string> problems;
    long k = 1;
    for (;; ++k) {
        const RunResult run = runBench(dir.path(), k);
        if (!run.injected) {
            EXPECT_EQ(problemOf(run, undisturbed), "") << "with no allocation failing";
            break;
        }
        if (std::string problem = problemOf(run, undisturbed); !problem.empty()) {
            problems.push_back("allocation " + std::to_string(k) + ": " + problem);
        }
        ASSERT_LT(k, 1000000) << "the run never stops allocating";
    }
    // A run makes hundreds of allocations; far fewer means the allocator
    // was not preloaded at all.
    EXPECT_GT(k, 100);
    std::string shown;
    for (std::size_t i = 0; i < problems.size() && i < 10; ++i) shown += problems[i] + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " of " << k - 1 << " runs failed badly:\n"
                                  << shown;
}

}  // namespace
