// SPDX-License-Identifier: MIT
// Ctrl-C and SIGTERM sent to a running bench: the run stops after the call
// under way, the block still writes its data file, the bench says where it
// stopped and exits with 128 + the signal's number; deliveries of one
// request that come together count once, and a second request ends it at
// once, saying when that cuts the data file. A data file that is a named
// pipe: its reader missing or gone away. The bench runs on a
// pseudo-terminal, so that it shows its progress line: the signal is sent
// once that line shows the run under way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/stand_in_gnuplot.h"

namespace {

using vornalek::test::readFile;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

// Window [0 1] at Ts 1: two rows, written in no time; the run itself goes
// on far longer (90,000,000 hits) than any test waits for it.
const std::vector<std::string> kLongRun = {"run", "--stop",    "9e7",   "2", "[0 1]",
                                           "1",   "'rec.txt'", "'%g '", "1"};
// The two rows of the built-in signal at t = 0 and t = 1.
const char* const kRows = "0 70.7107 \n58.7785 89.1007 \n";

// A million rows of one channel, some 9 MB: far more than a pipe holds.
std::vector<std::string> bigRun(const std::string& file) {
    return {"run", "1", "[0 999999]", "1", "'" + file + "'", "'%g '", "1"};
}

// The most times a test sends its signal again while it waits for the
// bench to end, one tenth of a second apart: a bound far above need.
constexpr int kMostResends = 1200;

class RunningBench {
public:
    // The bench with `args`, started through the `launcher` words when
    // there are some (a program looked up in PATH, then its arguments).
    RunningBench(const TempDir& dir, const std::vector<std::string>& args,
                 const std::vector<std::string>& launcher = {}) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            if (chdir(dir.path().c_str()) != 0) _exit(127);
            std::vector<std::string> words = launcher;
            words.emplace_back(VORNALEK_SIM_PATH);
            words.insert(words.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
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
        return reap();
    }

    // Sends `sig` again each time a tenth of a second passes with nothing
    // to read, until the output ends (or kMostResends sends); returns the
    // wait status.
    int finishResending(int sig) {
        int sends = 0;
        for (;;) {
            pollfd terminal{master_, POLLIN, 0};
            const int ready = poll(&terminal, 1, 100);
            if (ready < 0 && errno == EINTR) continue;
            if (ready > 0) {
                if (!readSome()) break;
                continue;
            }
            if (ready < 0) break;
            if (sends == kMostResends) {
                send(SIGKILL);  // the status then tells that it did not end
                break;
            }
            send(sig);
            ++sends;
        }
        return reap();
    }

    const std::string& output() const { return output_; }

private:
    int reap() {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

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

// The bytes read from `fd` to the end, or only until at least `atLeast`
// came.
std::string readFd(int fd, std::size_t atLeast = SIZE_MAX) {
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < atLeast) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// The named pipe opened for reading once it holds bytes to read, waiting
// for that a tenth of a second at a time, at most kMostResends times; -1
// when nothing came.
int openWhenWritten(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    for (int i = 0; i < kMostResends; ++i) {
        pollfd pipe{fd, POLLIN, 0};
        if (poll(&pipe, 1, 100) > 0 && (pipe.revents & POLLIN) != 0) {
            if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) break;
            return fd;
        }
    }
    close(fd);
    return -1;
}

// The named pipe's whole content: opened for reading at once, without
// waiting for a writer, so that it has its reader from then on; read in a
// thread of its own until its writers have gone (or kMostResends tenths of
// a second pass with nothing to read).
class PipeReader {
public:
    explicit PipeReader(const std::string& path)
        : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK)), thread_([this] { readAll(); }) {}
    ~PipeReader() {
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) close(fd_);
    }
    std::string bytes() {
        if (thread_.joinable()) thread_.join();
        return bytes_;
    }

private:
    void readAll() {
        if (fd_ < 0) return;
        char buffer[4096];
        for (int idle = 0; idle < kMostResends;) {
            pollfd pipe{fd_, POLLIN, 0};
            if (poll(&pipe, 1, 100) <= 0) {
                ++idle;
                continue;
            }
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                bytes_.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                return;  // every writer has closed the pipe
            }
        }
    }

    int fd_;
    std::string bytes_;
    std::thread thread_;
};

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

// A second delivery of the signal right after the first was taken, as a
// process group's signal after the process's own: one request, the run
// stops as for one signal and the block writes its file.
TEST_P(StopSignal, SecondDeliveryTogetherIsTheSameRequest) {
    const TempDir dir;
    RunningBench bench(dir, kLongRun);
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.waitFor("sample hits)")) << bench.output();
    bench.send(GetParam().sig);
    ASSERT_TRUE(bench.waitFor("interrupt again to end at once")) << bench.output();
    bench.send(GetParam().sig);
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), GetParam().status) << bench.output();
    EXPECT_EQ(lastLine(bench.output()).rfind("vornalek-sim: stopped at t = ", 0), 0u)
        << bench.output();
    EXPECT_EQ(bench.output().find("interrupt again"), bench.output().rfind("interrupt again"))
        << bench.output();
    EXPECT_EQ(readFile(dir.file("rec.txt")), kRows);
}

// timeout(1) signals the bench and then its process group.
TEST(StopSignal, TimeoutsSignalsAreOneRequest) {
    const TempDir dir;
    RunningBench bench(dir, kLongRun, {"timeout", "--preserve-status", "-s", "INT", "3"});
    ASSERT_TRUE(bench.started());
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), 130) << bench.output();
    EXPECT_EQ(lastLine(bench.output()).rfind("vornalek-sim: stopped at t = ", 0), 0u)
        << bench.output();
    EXPECT_EQ(readFile(dir.file("rec.txt")), kRows);
}

// The data file is a named pipe that nobody reads, so the block's terminate
// call waits in its open, as the bench says before that call: one request
// ends the run at once, whether it comes during that wait or before it,
// with the signal's exit status and no word of an incomplete file, as the
// block wrote nothing.
struct WaitCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> launcher;
    bool sendDuringTheWait;  // else the launcher signals
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class StopWhileWaitingForAReader : public testing::TestWithParam<WaitCase> {};

TEST_P(StopWhileWaitingForAReader, OneRequestEndsTheRun) {
    const WaitCase& c = GetParam();
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("rec.txt").c_str(), 0600), 0);
    RunningBench bench(dir, c.args, c.launcher);
    ASSERT_TRUE(bench.started());
    if (c.sendDuringTheWait) {
        ASSERT_TRUE(bench.waitFor("is a FIFO waiting for a reader")) << bench.output();
        bench.send(SIGINT);
    }
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), 130) << bench.output();
    EXPECT_EQ(lastLine(bench.output()),
              "vornalek-sim: stopped: the data file rec.txt has no reader, and the block wrote "
              "nothing to it")
        << bench.output();
    EXPECT_EQ(bench.output().find("incomplete"), std::string::npos) << bench.output();
    struct stat info {};
    ASSERT_EQ(stat(dir.file("rec.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StopWhileWaitingForAReader,
    testing::Values(WaitCase{"CtrlCDuringTheWait",
                             {"run", "2", "[0 1]", "1", "'rec.txt'", "'%g '", "1"},
                             // Killed if it never ends.
                             {"timeout", "-s", "KILL", "60"},
                             true},
                    // timeout(1) sends its one SIGINT while the block waits.
                    WaitCase{"TimeoutDuringTheWait",
                             {"run", "2", "[0 1]", "1", "'rec.txt'", "'%g '", "1"},
                             {"timeout", "--preserve-status", "-k", "30", "-s", "INT", "1"},
                             false},
                    // ... or during the run, which then stops and finds no reader.
                    WaitCase{"TimeoutDuringTheRun",
                             kLongRun,
                             {"timeout", "--preserve-status", "-k", "30", "-s", "INT", "2"},
                             false}),
    [](const auto& p) { return std::string(p.param.name); });

// The data file of bigRun written to a plain file, whole.txt; nothing
// when that run fails.
std::optional<std::string> wholeBigRun(const TempDir& dir) {
    RunningBench whole(dir, bigRun("whole.txt"));
    if (!whole.started()) return std::nullopt;
    const int status = whole.finish();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << whole.output();
        return std::nullopt;
    }
    return readFile(dir.file("whole.txt"));
}

// A second request while the block writes into a named pipe that the test
// stopped reading: the bench ends at once and says so; the reader keeps
// what was written, the first bytes of the whole file.
TEST(StopSignal, SecondInterruptDuringTheWriteSaysTheFileIsIncomplete) {
    const TempDir dir;
    const std::optional<std::string> expected = wholeBigRun(dir);
    ASSERT_TRUE(expected);
    ASSERT_EQ(mkfifo(dir.file("rec.txt").c_str(), 0600), 0);
    RunningBench bench(dir, bigRun("rec.txt"));
    ASSERT_TRUE(bench.started());
    const int fd = openWhenWritten(dir.file("rec.txt"));
    ASSERT_GE(fd, 0) << bench.output();
    std::string got = readFd(fd, 1);
    ASSERT_FALSE(got.empty());
    bench.send(SIGINT);
    ASSERT_TRUE(bench.waitFor("interrupt again to end at once")) << bench.output();
    const int status = bench.finishResending(SIGINT);
    got += readFd(fd);
    close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << bench.output();
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_EQ(lastLine(bench.output()), "vornalek-sim: the data file rec.txt is incomplete")
        << bench.output();
    EXPECT_LT(got.size(), expected->size());
    EXPECT_EQ(expected->compare(0, got.size(), got), 0);
}

// The block writes into a named pipe whose reader goes away: a write
// error the block reports, not the end of the bench by SIGPIPE.
TEST(StopSignal, ReaderThatGoesAwayIsAWriteError) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("rec.txt").c_str(), 0600), 0);
    RunningBench bench(dir, bigRun("rec.txt"));
    ASSERT_TRUE(bench.started());
    const int fd = openWhenWritten(dir.file("rec.txt"));
    ASSERT_GE(fd, 0) << bench.output();
    EXPECT_FALSE(readFd(fd, 1).empty());
    close(fd);
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), 1) << bench.output();
    EXPECT_NE(bench.output().find("vornalek-sim: the terminate call (flag 107) failed: rec.txt: "
                                  "the data file could not be written\r\n"
                                  "Could not write the data file\r\n"),
              std::string::npos)
        << bench.output();
}

// A named pipe as the data file, its reader there before the terminate
// call or only after it began: the reader gets the whole file, and only
// the pipe without a reader is told.
TEST(StopSignal, NamedPipeWithAReaderGetsTheWholeFile) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("rec.txt").c_str(), 0600), 0);
    PipeReader reader(dir.file("rec.txt"));
    RunningBench bench(dir, {"run", "2", "[0 1]", "1", "'rec.txt'", "'%g '", "1"});
    ASSERT_TRUE(bench.started());
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << bench.output();
    EXPECT_EQ(reader.bytes(), kRows);
    EXPECT_EQ(bench.output().find("FIFO"), std::string::npos) << bench.output();
}

TEST(StopSignal, NamedPipeWithoutAReaderIsToldBeforeTheTerminateCall) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("rec.txt").c_str(), 0600), 0);
    RunningBench bench(dir, {"run", "2", "[0 1]", "1", "'rec.txt'", "'%g '", "1"});
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.waitFor("vornalek-sim: the block is writing the data file ("))
        << bench.output();
    EXPECT_NE(bench.output().find("vornalek-sim: the data file rec.txt is a FIFO waiting for a "
                                  "reader\r\n\r\033[Kvornalek-sim: the block is writing"),
              std::string::npos)
        << bench.output();
    PipeReader reader(dir.file("rec.txt"));
    EXPECT_EQ(reader.bytes(), kRows);
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << bench.output();
}

// A Ctrl-C while the terminate call writes the data file, which is a named
// pipe here whose reader reads only once the signal was taken: the block
// writes the whole file, and the exit status still tells the signal.
TEST(StopSignal, InterruptDuringTheTerminateCallLetsTheBlockFinish) {
    const TempDir dir;
    const std::optional<std::string> expected = wholeBigRun(dir);
    ASSERT_TRUE(expected);
    ASSERT_EQ(mkfifo(dir.file("rec.txt").c_str(), 0600), 0);
    // The reader is there before the run, and reads nothing yet.
    const int fd = open(dir.file("rec.txt").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK), 0);
    RunningBench bench(dir, bigRun("rec.txt"));
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.waitFor("vornalek-sim: the block is writing the data file ("))
        << bench.output();
    bench.send(SIGINT);
    ASSERT_TRUE(bench.waitFor("interrupt again to end at once")) << bench.output();
    const std::string got = readFd(fd);
    close(fd);
    EXPECT_TRUE(got == *expected) << got.size() << " bytes of " << expected->size();
    const int status = bench.finish();
    ASSERT_TRUE(WIFEXITED(status)) << bench.output();
    EXPECT_EQ(WEXITSTATUS(status), 130) << bench.output();
    EXPECT_EQ(lastLine(bench.output()), "vornalek-sim: stopped at t = 999999") << bench.output();
    EXPECT_NE(
        bench.output().find("1000000 sample hits from t = 0 to t = 999999 (sample time 1)\r\n"),
        std::string::npos)
        << bench.output();
}

// A stop signal while gnuplot draws ends the bench with 128 + its number
// and removes the temporary picture: no picture, nothing else left.
TEST(StopSignal, WhileGnuplotDrawsNoTemporaryPictureIsLeft) {
    for (const int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        const TempDir dir;
        writeFile(dir.file("rec.txt"), "1\n2\n");
        const std::filesystem::path bin = vornalek::test::standInGnuplot(
            dir.path(), "/bin/cat >/dev/null; echo drawing >&2; /bin/sleep 1\n" +
                            vornalek::test::kPrintWholePng);
        RunningBench bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                           {"env", "PATH=" + bin.string()});
        ASSERT_TRUE(bench.started());
        ASSERT_TRUE(bench.waitFor("drawing")) << bench.output();
        bench.send(sig);
        const int status = bench.finish();
        ASSERT_TRUE(WIFEXITED(status)) << bench.output();
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig) << bench.output();
        EXPECT_EQ(lastLine(bench.output()), "vornalek-sim: stopped while gnuplot drew the picture")
            << bench.output();
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"bin", "rec.txt"}));
    }
}

}  // namespace
