// SPDX-License-Identifier: MIT
// The simulation of a model: one or more block instances of a module, each
// fed by its own input source, driven through their calls in the host's
// order:
//   sizes call (each block);
//   flag 101 (each block), then the sample hits are worked out;
//   flag 117 (each block);
//   at each sample hit: tunings due (dialog parameter replaced, flag 112),
//   then flag 104;
//   flag 107 for every block that was sent flag 117, also after a failure.
// The first failure stops the simulation; its message is the run's message.
#ifndef VORNALEK_ENGINE_SIMULATION_H
#define VORNALEK_ENGINE_SIMULATION_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/engine/block_instance.h"
#include "host/engine/hit_times.h"
#include "host/engine/outcome.h"
#include "host/engine/signal_source.h"
#include "host/engine/stop_time.h"

namespace vornalek::engine {

// At simulation time `time`, dialog parameter `index` of block `block`
// becomes `value` (borrowed). Applied before the output call of the
// block's first hit whose time reaches `time` (within the time tolerance);
// a tuning that no hit reaches is not applied.
struct Tuning {
    double time = 0.0;
    std::size_t index = 0;
    const mxArray* value = nullptr;
    std::size_t block = 0;
};

struct RunSettings {
    double start = 0.0;
    double stop = kDefaultStopTime;
    // When given, the hit times of every block, in this order, in place of
    // the grid of its sample time.
    std::optional<std::vector<double>> hitTimes;
    std::vector<Tuning> tunings;
    std::uint64_t maxHits = kDefaultMaxHits;
    // Called every so many hits with the hits made so far and in all.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    // Called after each output call that succeeded, with its block and time.
    std::function<void(std::size_t block, double t)> hitMade;
    // Called once the hit times are accepted, just before the start calls.
    std::function<void()> starting;
    // Called with true before the terminate calls and false after them.
    std::function<void(bool)> terminating;
    // When given and set (by a signal handler, say), the run makes no
    // further output call: the call under way finishes, the terminate
    // calls follow as after the last hit, and the report says stopped.
    const std::atomic<bool>* stopRequest = nullptr;
};

// Where a failure happened.
struct FailurePoint {
    std::size_t block = 0;
    int flag = 0;
    std::optional<double> time;  // the hit time, for calls made at a hit
};

struct RunReport {
    Outcome outcome;                    // the first failure, or success
    std::optional<FailurePoint> where;  // set with a failure from a call
    // Messages of terminate calls made after the first failure.
    std::vector<std::string> laterMessages;
    std::uint64_t hits = 0;                   // output calls made
    std::vector<double> sampleTimes;          // per block, after flag 101
    std::optional<double> firstHit, lastHit;  // times of the first and last output calls
    // The least and the greatest of those times (NaN times left out).
    std::optional<double> earliestHit, latestHit;
    bool stopped = false;      // ended early on the stop request
    bool hitsRefused = false;  // refused for the hits the span or list holds
};

class Simulation {
public:
    // The blocks are borrowed; they must outlive the simulation.
    explicit Simulation(std::vector<BlockInstance*> blocks);

    // Step 1: the sizes call of every block, in order, stopping at the
    // first failure. After success each block's input width is known.
    RunReport initialize();
    // Steps 2 on, after a successful initialize(): one source per block
    // (borrowed). A source of fixed channel count must match the block's
    // input width.
    RunReport run(const std::vector<const SignalSource*>& sources, const RunSettings& settings);

private:
    RunReport start(RunReport report, const RunSettings& settings, std::vector<HitTimes>& hits);
    void hitLoop(RunReport& report, const std::vector<const SignalSource*>& sources,
                 const RunSettings& settings, const std::vector<HitTimes>& hits);
    bool atHit(RunReport& report, const RunSettings& settings, std::size_t b, double t,
               const SignalSource& source, std::vector<std::vector<Tuning>>& pending);
    void terminate(RunReport& report);

    std::vector<BlockInstance*> blocks_;
    std::vector<bool> started_;
};

}  // namespace vornalek::engine

#endif
