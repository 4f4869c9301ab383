// SPDX-License-Identifier: MIT
// The signal handlers (sigaction; a console control handler on Windows).
// They only read the clock, set flags and write fixed lines, which is all
// a handler may safely do.
#include "host/cli/stop_signals.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/literal/echo_text.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace vornalek::cli {

namespace {

std::atomic<bool> gStop{false};
std::atomic<int> gSignal{0};
// When the first signal was taken, in nanoseconds of the monotonic clock.
std::atomic<std::int64_t> gFirstAt{0};

// Written by the first signal; on a terminal the new line first ends the
// progress line.
#define VORNALEK_STOPPING_TEXT                                                         \
    "vornalek-sim: stopping after the call under way; the block writes its data file " \
    "(interrupt again to end at once)\n"
constexpr char kStopping[] = VORNALEK_STOPPING_TEXT;
constexpr char kStoppingOnTerminal[] = "\n" VORNALEK_STOPPING_TEXT;
#undef VORNALEK_STOPPING_TEXT

std::atomic<bool> gTerminal{false};

// The line a second request writes while the block writes the data file,
// made before the terminate calls begin; its length is 0 outside them.
// The leading new line is for a terminal's progress line.
char gIncomplete[256];
std::atomic<std::size_t> gIncompleteLength{0};

// The data file while the block's open waits for a FIFO's reader: its
// path, to ask again whether a reader came, and the line that a request
// writes when none did. The path is empty outside that wait.
char gFifoPath[4096];
std::atomic<bool> gFifoWaiting{false};
char gFifoStopped[256];
std::size_t gFifoStoppedLength = 0;
// The opening that found a reader, held to the end of the program so that
// its close cannot hand that reader an early end of file.
std::atomic<int> gFifoHeld{-1};

constexpr std::int64_t kSameRequestNs =
    std::chrono::duration_cast<std::chrono::nanoseconds>(StopSignals::kSameRequest).count();

std::int64_t monotonicNs() {
#if defined(_WIN32)
    return static_cast<std::int64_t>(GetTickCount64()) * 1000000;
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
#endif
}

void writeError(const char* text, std::size_t length) {
#if defined(_WIN32)
    std::fwrite(text, 1, length, stderr);
    std::fflush(stderr);
#else
    const ssize_t written = write(STDERR_FILENO, text, length);
    (void)written;  // nothing to do about a failed write here
#endif
}

// Writes a line that begins with a new line, which ends a terminal's
// progress line and is left out elsewhere.
void writeLine(const char* text, std::size_t length) {
    const std::size_t skip = gTerminal.load() ? 0 : 1;
    writeError(text + skip, length - skip);
}

// Whether the block still waits in its open of the data file, a FIFO that
// no process reads: nothing was written, and no stop can come after the
// call under way, which waits for a reader that may never come.
bool waitsForReader() {
#if defined(_WIN32)
    return false;
#else
    if (!gFifoWaiting.load()) return false;
    const int fd = open(gFifoPath, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO;
    // A reader came: the block's open goes on.
    const int held = gFifoHeld.exchange(fd);
    if (held >= 0) close(held);
    gFifoWaiting.store(false);
    return false;
#endif
}

// Says that the FIFO had no reader and ends the program with the exit
// status of the signal `sig`.
[[noreturn]] void endWithoutReader(int sig) {
    writeLine(gFifoStopped, gFifoStoppedLength);
    std::_Exit(128 + sig);
}

// Takes one signal: true when it is a second request, which ends the
// program at once; the first request is taken and told here. A request
// while the block waits for a FIFO's reader ends the program at once.
bool secondRequest(int sig) {
    const std::int64_t now = monotonicNs();
    if (waitsForReader()) endWithoutReader(sig);
    if (gStop.load()) {
        // Another delivery of the request already taken.
        if (now - gFirstAt.load() < kSameRequestNs) return false;
        const std::size_t length = gIncompleteLength.load();
        if (length > 0) writeLine(gIncomplete, length);
        return true;
    }
    gFirstAt.store(now);
    gSignal.store(sig);
    gStop.store(true);
    if (gTerminal.load()) {
        writeError(kStoppingOnTerminal, sizeof kStoppingOnTerminal - 1);
    } else {
        writeError(kStopping, sizeof kStopping - 1);
    }
    return false;
}

#if defined(_WIN32)

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    // A second request goes on to the default handler, which ends the
    // process.
    return secondRequest(SIGINT) ? FALSE : TRUE;
}

#else

struct sigaction gPreviousInt {};
struct sigaction gPreviousTerm {};

extern "C" void onStopSignal(int sig) {
    if (!secondRequest(sig)) return;
    // The second request: the signal's default action, at once.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#endif

}  // namespace

StopSignals::StopSignals() {
    gStop.store(false);
    gSignal.store(0);
    gFirstAt.store(0);
    gIncompleteLength.store(0);
#if defined(_WIN32)
    gTerminal.store(_isatty(_fileno(stderr)) != 0);
#else
    gTerminal.store(isatty(STDERR_FILENO) != 0);
#endif
#if defined(_WIN32)
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#else
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // One handler at a time: a SIGTERM waits for the SIGINT handler.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    // The module's file writes go on after the handler instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &gPreviousInt);
    sigaction(SIGTERM, &action, &gPreviousTerm);
#endif
}

StopSignals::~StopSignals() {
    written();
    // After a stop request the handlers stay: a later delivery of the same
    // request (a process group's signal, late on a loaded machine) must not
    // meet the default action while the program ends with the request's
    // exit status.
    if (gStop.load()) return;
#if defined(_WIN32)
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
#else
    sigaction(SIGINT, &gPreviousInt, nullptr);
    sigaction(SIGTERM, &gPreviousTerm, nullptr);
#endif
}

const std::atomic<bool>* StopSignals::request() const { return &gStop; }

int StopSignals::exitStatus() const { return 128 + gSignal.load(); }

void StopSignals::writing(const std::string& name) {
    // The echo is bounded, so the line fits; it is cut rather than overrun
    // all the same.
    const std::string line = "\nvornalek-sim: the data file " + echoText(name) + " is incomplete\n";
    gIncompleteLength.store(0);
    const std::size_t length = std::min(line.size(), sizeof gIncomplete);
    line.copy(gIncomplete, length);
    gIncompleteLength.store(length);
}

void StopSignals::written() {
    gIncompleteLength.store(0);
    gFifoWaiting.store(false);
}

void StopSignals::waitingForReader(const std::string& name) {
    gFifoWaiting.store(false);
    const std::string line = "\nvornalek-sim: stopped: the data file " + echoText(name) +
                             " has no reader, and the block wrote nothing to it\n";
    if (name.size() >= sizeof gFifoPath || line.size() > sizeof gFifoStopped) return;
    name.copy(gFifoPath, name.size());
    gFifoPath[name.size()] = '\0';
    line.copy(gFifoStopped, line.size());
    gFifoStoppedLength = line.size();
    gFifoWaiting.store(true);
    // A request taken before the wait began ends the program now: the
    // call under way may wait for ever.
    if (gStop.load() && waitsForReader()) {
        std::fflush(stdout);
        endWithoutReader(gSignal.load());
    }
}

}  // namespace vornalek::cli
