// SPDX-License-Identifier: MIT
// The signal handlers (sigaction; a console control handler on Windows).
// They only read the clock, set flags and write fixed lines, which is all
// a handler may safely do.
#include "host/cli/stop_signals.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>

#include "host/literal/echo_text.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <time.h>
#include <unistd.h>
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

// Takes one signal: true when it is a second request, which ends the
// program at once; the first request is taken and told here.
bool secondRequest(int sig) {
    const std::int64_t now = monotonicNs();
    if (gStop.load()) {
        // Another delivery of the request already taken.
        if (now - gFirstAt.load() < kSameRequestNs) return false;
        const std::size_t length = gIncompleteLength.load();
        if (length > 0) {
            const std::size_t skip = gTerminal.load() ? 0 : 1;
            writeError(gIncomplete + skip, length - skip);
        }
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

void StopSignals::written() { gIncompleteLength.store(0); }

}  // namespace vornalek::cli
