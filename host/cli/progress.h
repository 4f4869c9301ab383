// SPDX-License-Identifier: MIT
// Progress of a long run on the terminal: a line on standard error,
// rewritten in place, shown only when standard error is a terminal and the
// run has lasted long enough to notice. While the terminate call writes the
// data file, which the host cannot see into, a second thread shows the time
// it has taken so far.
#ifndef VORNALEK_CLI_PROGRESS_H
#define VORNALEK_CLI_PROGRESS_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace vornalek::cli {

class TerminalProgress {
public:
    TerminalProgress();
    ~TerminalProgress();  // clears the line when one was shown

    // A callback for RunSettings::progress; empty when stderr is not a
    // terminal.
    std::function<void(std::uint64_t, std::uint64_t)> callback();
    // A callback for RunSettings::terminating; empty when stderr is not a
    // terminal.
    std::function<void(bool)> terminatingCallback();
    // Clears the progress line, if shown.
    void finish();

private:
    void update(std::uint64_t done, std::uint64_t total);
    void startWriting();
    void stopWriting();
    void showWriting();

    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point begin_;
    std::chrono::steady_clock::time_point last_;
    std::thread writing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool written_ = false;  // the terminate calls have returned
};

}  // namespace vornalek::cli

#endif
