// SPDX-License-Identifier: MIT
// Ctrl-C and SIGTERM during a run, as a host's Stop button: the first one
// asks the run to stop after the call under way, so that the terminate
// call still lets the block write what it holds; a second one ends the
// program at once. On Windows the console's Ctrl-C and Ctrl-Break do the
// same.
//
// One request may arrive as several deliveries: timeout(1) signals the
// program and then its process group, a terminal's Ctrl-C reaches every
// process of the foreground group. So a signal counts as the second
// request only when it comes kSameRequest or more after the first one was
// taken; those before are the same request. A second request that cuts
// the block's writing of the data file says so before the program ends;
// what was written stays in the file. A request while the block waits for
// the reader of a FIFO data file ends the program at once, with the
// request's exit status.
#ifndef VORNALEK_CLI_STOP_SIGNALS_H
#define VORNALEK_CLI_STOP_SIGNALS_H

#include <atomic>
#include <chrono>
#include <string>

namespace vornalek::cli {

class StopSignals {
public:
    // Signals within this time of the first one are deliveries of it.
    static constexpr std::chrono::seconds kSameRequest{1};

    // Installs the handlers; the destructor puts the previous ones back.
    // One instance at a time.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Set by the first signal; for RunSettings::stopRequest.
    const std::atomic<bool>* request() const;
    bool requested() const { return request()->load(); }
    // The exit status that tells the signal: 130 for SIGINT (Ctrl-C), 143
    // for SIGTERM.
    int exitStatus() const;

    // The terminate calls are under way and the block writes the data file
    // `name`: a second request now says that file is incomplete.
    void writing(const std::string& name);
    // The block's open of the data file `name`, a FIFO, waits for a
    // reader: a request that comes while it still has none ends the program
    // at once with the request's exit status, saying that nothing was
    // written (there is no "incomplete" file). Cleared by written().
    void waitingForReader(const std::string& name);
    // The terminate calls have returned.
    void written();
};

}  // namespace vornalek::cli

#endif
