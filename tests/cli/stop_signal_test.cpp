// SPDX-License-Identifier: MIT
// Ctrl-C and SIGTERM sent to a running bench: the run stops after the call
// under way, the block still writes its data file, the bench says where it
// stopped and exits with 128 + the signal's number; a second Ctrl-C ends it
// at once. The bench runs on a pseudo-terminal, so that it shows its
// progress line: the signal is sent once that line shows the run under way.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

using vornalek::test::readFile;
using vornalek::test::TempDir;

// Window [0 1] at Ts 1: two rows, written in no time; the run itself goes
// on far longer (90,000,000 hits) than any test waits for it.
const std::vector<std::string> kLongRun = {"run", "--stop",    "9e7",   "2", "[0 1]",
                                           "1",   "'rec.txt'", "'%g '", "1"};
// The two rows of the built-in signal at t = 0 and t = 1.
const char* const kRows = "0 70.7107 \n58.7785 89.1007 \n";

class RunningBench {
public:
    RunningBench(const TempDir& dir, const std::vector<std::string>& args) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            if (chdir(dir.path().c_str()) != 0) _exit(127);
            std::vector<char*> argv;
            std::string program = VORNALEK_SIM_PATH;
            argv.push_back(program.data());
            std::vector<std::string> words = args;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }
    ~RunningBench() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    bool started() const { return pid_ > 0; }

    // Reads the terminal until `text` shows; false at the end of the output.
    bool waitFor(const std::string& text) {
        while (output_.find(text, scanned_) == std::string::npos) {
            if (!readSome()) return false;
        }
        scanned_ = output_.find(text, scanned_) + text.size();
        return true;
    }

    void send(int sig) { kill(pid_, sig); }

    // Reads to the end of the output and returns the wait status.
    int finish() {
        while (readSome()) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

    const std::string& output() const { return output_; }

private:
    bool readSome() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                output_.append(buffer, static_cast<std::size_t>(n));
                return true;
            }
            if (n < 0 && errno == EINTR) continue;
            return false;  // EIO: the bench's side of the terminal is closed
        }
    }

    pid_t pid_ = -1;
    int master_ = -1;
    bool reaped_ = false;
    std::string output_;
    std::size_t scanned_ = 0;
};

// The last line of the terminal's output, without its "\r\n".
std::string lastLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::size_t at = text.find_last_of('\n');
    return at == std::string::npos ? text : text.substr(at + 1);
}

struct SignalCase {
    int sig;
    int status;
};

class StopSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(StopSignal, StopsAfterTheCallUnderWayAndTheBlockWrites) {
    const TempDir dir;
    RunningBench bench(dir, kLongRun);
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.waitFor("sample hits)")) << bench.output();
    bench.send(GetParam().sig);
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), GetParam().status) << bench.output();
    EXPECT_NE(
        bench.output().find("vornalek-sim: stopping after the call under way; the block writes "
                            "its data file (interrupt again to end at once)\r\n"),
        std::string::npos)
        << bench.output();
    const std::string last = lastLine(bench.output());
    EXPECT_EQ(last.rfind("vornalek-sim: stopped at t = ", 0), 0u) << bench.output();
    // The hits summary names the same time as the last hit.
    const std::string at = last.substr(last.rfind(' ') + 1);
    EXPECT_NE(bench.output().find("sample hits from t = 0 to t = " + at + " (sample time 1)\r\n"),
              std::string::npos)
        << bench.output();
    EXPECT_EQ(readFile(dir.file("rec.txt")), kRows);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         testing::Values(SignalCase{SIGINT, 130}, SignalCase{SIGTERM, 143}),
                         [](const auto& p) {
                             return p.param.sig == SIGINT ? "SIGINT" : "SIGTERM";
                         });

// The data file is a named pipe that nobody reads, so the block's terminate
// call waits in its open: the first Ctrl-C cannot end the run, the second
// does, at once.
TEST(StopSignal, SecondInterruptEndsAtOnce) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("rec.txt").c_str(), 0600), 0);
    RunningBench bench(dir, kLongRun);
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.waitFor("sample hits)")) << bench.output();
    bench.send(SIGINT);
    ASSERT_TRUE(bench.waitFor("interrupt again to end at once")) << bench.output();
    bench.send(SIGINT);
    const int status = bench.finish();
    ASSERT_TRUE(WIFSIGNALED(status)) << bench.output();
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_EQ(bench.output().find("stopped at t ="), std::string::npos) << bench.output();
}

// A Ctrl-C while the terminate call writes the data file, which is a named
// pipe here, read by the test only once the signal was taken: the block
// writes the whole file, and the exit status still tells the signal.
TEST(StopSignal, InterruptDuringTheTerminateCallLetsTheBlockFinish) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("rec.txt").c_str(), 0600), 0);
    RunningBench bench(dir, {"run", "2", "[0 1]", "1", "'rec.txt'", "'%g '", "1"});
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.waitFor("vornalek-sim: the block is writing the data file ("))
        << bench.output();
    bench.send(SIGINT);
    ASSERT_TRUE(bench.waitFor("interrupt again to end at once")) << bench.output();
    EXPECT_EQ(readFile(dir.file("rec.txt")), kRows);
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), 130) << bench.output();
    EXPECT_EQ(lastLine(bench.output()), "vornalek-sim: stopped at t = 1") << bench.output();
    EXPECT_NE(bench.output().find("2 sample hits from t = 0 to t = 1 (sample time 1)\r\n"),
              std::string::npos)
        << bench.output();
}

}  // namespace
