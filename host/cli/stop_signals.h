// SPDX-License-Identifier: MIT
// Ctrl-C and SIGTERM during a run, as a host's Stop button: the first one
// asks the run to stop after the call under way, so that the terminate
// call still lets the block write what it holds; a second one ends the
// program at once. On Windows the console's Ctrl-C and Ctrl-Break do the
// same.
#ifndef VORNALEK_CLI_STOP_SIGNALS_H
#define VORNALEK_CLI_STOP_SIGNALS_H

#include <atomic>

namespace vornalek::cli {

class StopSignals {
public:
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
};

}  // namespace vornalek::cli

#endif
