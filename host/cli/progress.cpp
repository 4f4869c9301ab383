// SPDX-License-Identifier: MIT
// The progress line: first shown half a second into the run, then updated
// at most ten times a second; the writing line half a second into the
// terminate calls, then every second.
#include "host/cli/progress.h"

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#define VORNALEK_ISATTY _isatty
#define VORNALEK_FILENO _fileno
#else
#include <unistd.h>
#define VORNALEK_ISATTY isatty
#define VORNALEK_FILENO fileno
#endif

namespace vornalek::cli {

namespace {

constexpr auto kFirstShown = std::chrono::milliseconds(500);
constexpr auto kInterval = std::chrono::milliseconds(100);
constexpr auto kWritingInterval = std::chrono::seconds(1);

}  // namespace

TerminalProgress::TerminalProgress()
    : terminal_(VORNALEK_ISATTY(VORNALEK_FILENO(stderr)) != 0),
      begin_(std::chrono::steady_clock::now()),
      last_(begin_) {}

// The thread is joined before the line is cleared; otherwise it could print again afterwards, and
// both sides touch shown_.
TerminalProgress::~TerminalProgress() {
    stopWriting();
    finish();
}

std::function<void(std::uint64_t, std::uint64_t)> TerminalProgress::callback() {
    if (!terminal_) return {};
    return [this](std::uint64_t done, std::uint64_t total) { update(done, total); };
}

void TerminalProgress::update(std::uint64_t done, std::uint64_t total) {
    const auto now = std::chrono::steady_clock::now();
    // With calls at 499, 500, 550 and 600 ms, only those at 500 and 600 print. The final call can
    // be skipped too, so 100% need not appear.
    if (now - begin_ < kFirstShown || (shown_ && now - last_ < kInterval)) return;
    last_ = now;
    shown_ = true;
    // The cast truncates, so 999 of 1000 shows 99%; a total of zero is handled apart to avoid
    // dividing by it.
    const unsigned percent =
        total == 0
            ? 100u
            : static_cast<unsigned>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
    std::fprintf(stderr, "\rvornalek-sim: %u%% (%llu of %llu sample hits)", percent,
                 static_cast<unsigned long long>(done), static_cast<unsigned long long>(total));
    std::fflush(stderr);
}

std::function<void(bool)> TerminalProgress::terminatingCallback() {
    if (!terminal_) return {};
    return [this](bool started) {
        if (started) {
            startWriting();
        } else {
            stopWriting();
        }
    };
}

void TerminalProgress::startWriting() {
    // Assigning to a thread that is still joinable would terminate the program, so a repeated
    // start is ignored.
    if (writing_.joinable()) return;
    // Reset before the thread exists, so no lock is needed.
    written_ = false;
    writing_ = std::thread([this] { showWriting(); });
}

void TerminalProgress::stopWriting() {
    if (!writing_.joinable()) return;
    {
        // Setting the flag under the mutex keeps the thread from missing the wake-up between
        // testing the flag and going to sleep.
        const std::lock_guard<std::mutex> lock(mutex_);
        written_ = true;
    }
    wake_.notify_all();
    writing_.join();
}

void TerminalProgress::showWriting() {
    const auto begin = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns true as soon as written_ is set, so terminate calls shorter than half a second show
    // nothing.
    if (wake_.wait_for(lock, kFirstShown, [this] { return written_; })) return;
    for (;;) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - begin);
        // The escape sequence erases what is left of a longer progress line. Seconds are cut to
        // whole ones, so the first line reads 0 s.
        std::fprintf(stderr, "\r\033[Kvornalek-sim: the block is writing the data file (%llu s)",
                     static_cast<unsigned long long>(seconds.count()));
        std::fflush(stderr);
        shown_ = true;
        // The wait releases the mutex, which is held while printing; stopWriting() can therefore
        // set the flag only between lines.
        if (wake_.wait_for(lock, kWritingInterval, [this] { return written_; })) return;
    }
}

void TerminalProgress::finish() {
    // Without a line on screen nothing is written, so a second call is harmless and redirected
    // output gets no escape codes.
    if (!shown_) return;
    shown_ = false;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

}  // namespace vornalek::cli
