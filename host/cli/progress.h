// Progress of a long run on the terminal: a line on standard error,
// rewritten in place, shown only when standard error is a terminal and the
// run has lasted long enough to notice.
#ifndef VORNALEK_CLI_PROGRESS_H
#define VORNALEK_CLI_PROGRESS_H

#include <chrono>
#include <cstdint>
#include <functional>

namespace vornalek::cli {

class TerminalProgress {
public:
    TerminalProgress();
    ~TerminalProgress();  // clears the line when one was shown

    // A callback for RunSettings::progress; empty when stderr is not a
    // terminal.
    std::function<void(std::uint64_t, std::uint64_t)> callback();
    // Clears the progress line, if shown.
    void finish();

private:
    void update(std::uint64_t done, std::uint64_t total);

    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point begin_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace vornalek::cli

#endif
