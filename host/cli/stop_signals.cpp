// SPDX-License-Identifier: MIT
// The signal handlers (sigaction; a console control handler on Windows).
// They only set flags and write one fixed line, which is all a handler may
// safely do.
#include "host/cli/stop_signals.h"

#include <csignal>
#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vornalek::cli {

namespace {

std::atomic<bool> gStop{false};
std::atomic<int> gSignal{0};

// Written by the first signal; on a terminal the new line first ends the
// progress line.
#define VORNALEK_STOPPING_TEXT                                                         \
    "vornalek-sim: stopping after the call under way; the block writes its data file " \
    "(interrupt again to end at once)\n"
constexpr char kStopping[] = VORNALEK_STOPPING_TEXT;
constexpr char kStoppingOnTerminal[] = "\n" VORNALEK_STOPPING_TEXT;
#undef VORNALEK_STOPPING_TEXT

std::atomic<bool> gTerminal{false};

#if defined(_WIN32)

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    // A second Ctrl-C goes on to the default handler, which ends the
    // process.
    if (gStop.load()) return FALSE;
    gSignal.store(SIGINT);
    gStop.store(true);
    std::fputs(gTerminal.load() ? kStoppingOnTerminal : kStopping, stderr);
    std::fflush(stderr);
    return TRUE;
}

#else

struct sigaction gPreviousInt {};
struct sigaction gPreviousTerm {};

extern "C" void onStopSignal(int sig) {
    if (gStop.load()) {
        // The second signal: its default action, at once.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    gSignal.store(sig);
    gStop.store(true);
    const bool terminal = gTerminal.load();
    const ssize_t written =
        terminal ? write(STDERR_FILENO, kStoppingOnTerminal, sizeof kStoppingOnTerminal - 1)
                 : write(STDERR_FILENO, kStopping, sizeof kStopping - 1);
    (void)written;  // nothing to do about a failed write here
}

#endif

}  // namespace

StopSignals::StopSignals() {
    gStop.store(false);
    gSignal.store(0);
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
    sigemptyset(&action.sa_mask);
    // The module's file writes go on after the handler instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &gPreviousInt);
    sigaction(SIGTERM, &action, &gPreviousTerm);
#endif
}

StopSignals::~StopSignals() {
#if defined(_WIN32)
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
#else
    sigaction(SIGINT, &gPreviousInt, nullptr);
    sigaction(SIGTERM, &gPreviousTerm, nullptr);
#endif
}

const std::atomic<bool>* StopSignals::request() const { return &gStop; }

int StopSignals::exitStatus() const { return 128 + gSignal.load(); }

}  // namespace vornalek::cli
