// SPDX-License-Identifier: MIT
// The host's order of calls over a simulation, and what stops it.
#include "host/engine/simulation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/common/plural.h"
#include "host/engine/engine_flags.h"
#include "host/engine/time_tolerance.h"

namespace vornalek::engine {

namespace {

// Hits between two progress reports.
constexpr std::uint64_t kProgressEvery = 4096;

// Leaves `where` unset, which separates a refusal by the host from a failed call. The report
// passes through by value, so sample times gathered before the refusal are kept.
RunReport refused(RunReport report, std::string message) {
    report.outcome = Outcome::failure(Outcome::Kind::refused, std::move(message));
    return report;
}

// Records which block and flag failed. `time` is passed only for calls made at a hit, so it stays
// empty for sizes, sample time, start and terminate calls.
void fail(RunReport& report, Outcome outcome, std::size_t block, int flag,
          std::optional<double> time = std::nullopt) {
    report.outcome = std::move(outcome);
    report.where = FailurePoint{block, flag, time};
}

}  // namespace

// `started_` takes its length from the member `blocks_`, not the moved-from parameter. This relies
// on `blocks_` being declared first in the class.
Simulation::Simulation(std::vector<BlockInstance*> blocks)
    : blocks_(std::move(blocks)), started_(blocks_.size(), false) {}

// A failure here needs no terminate calls, because `started_` is still false for every block until
// start() sends flag 117.
RunReport Simulation::initialize() {
    RunReport report;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        Outcome outcome = blocks_[b]->sizesCall();
        if (!outcome.ok()) {
            fail(report, std::move(outcome), b, FLAG_SIZES);
            return report;
        }
    }
    return report;
}

// The checks before start() return directly, with no module call made and no callback invoked.
// From start() on, every path goes through terminate().
RunReport Simulation::run(const std::vector<const SignalSource*>& sources,
                          const RunSettings& settings) {
    RunReport report;
    if (sources.size() != blocks_.size()) {
        return refused(std::move(report), "Each block needs one input source");
    }
    // A source that reports no channel count fits any width, so only fixed counts are compared.
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const std::optional<std::size_t> channels = sources[b]->channels();
        if (channels && *channels != blocks_[b]->inputWidth()) {
            return refused(std::move(report),
                           "The input has " + countOf(*channels, "channel") +
                               ", but the input port of the block " + blocks_[b]->name() + " is " +
                               std::to_string(blocks_[b]->inputWidth()) + " wide");
        }
    }
    // hitLoop() relies on these checks: it indexes `pending` by the tuning's block unchecked and
    // sorts by time, and a NaN time would break the ordering the sort needs.
    for (const Tuning& tuning : settings.tunings) {
        if (tuning.block >= blocks_.size())
            return refused(std::move(report), "A tuning names no block");
        if (std::isnan(tuning.time))
            return refused(std::move(report), "A tuning time must be a number");
        if (auto problem = blocks_[tuning.block]->tuningProblem(tuning.index)) {
            return refused(std::move(report), *problem);
        }
    }
    if (!settings.hitTimes) {
        if (auto message = checkSpan(settings.start, settings.stop)) {
            return refused(std::move(report), *message);
        }
    }

    std::vector<HitTimes> hits;
    // `hits` has one entry per block only when start() succeeds. After a failure it may be partly
    // filled, so hitLoop() must not run.
    report = start(std::move(report), settings, hits);
    if (report.outcome.ok()) hitLoop(report, sources, settings, hits);
    if (settings.terminating) settings.terminating(true);
    terminate(report);
    if (settings.terminating) settings.terminating(false);
    return report;
}

RunReport Simulation::start(RunReport report, const RunSettings& settings,
                            std::vector<HitTimes>& hits) {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        Outcome outcome = blocks_[b]->engineCall(FLAG_INITIALIZE_SAMPLE_TIMES);
        if (!outcome.ok()) {
            fail(report, std::move(outcome), b, FLAG_INITIALIZE_SAMPLE_TIMES);
            return report;
        }
        report.sampleTimes.push_back(blocks_[b]->record().sampleTime());
    }
    // This needs a second loop: every block has answered flag 101 before any hit times are built,
    // so a failing call is reported ahead of a refused span or list.
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const host::HostBlock& record = blocks_[b]->record();
        std::variant<HitTimes, std::string> made =
            settings.hitTimes ? HitTimes::list(*settings.hitTimes, settings.maxHits)
                              : HitTimes::grid(settings.start, settings.stop, record.sampleTime(),
                                               settings.maxHits);
        if (auto* message = std::get_if<std::string>(&made)) {
            report.hitsRefused = true;
            return refused(std::move(report), *message);
        }
        // Grid times are built without the offset, so a nonzero one is refused. A given list
        // replaces the grid, and the offset is then not checked.
        if (!settings.hitTimes && record.offsetTime() != 0.0) {
            return refused(std::move(report), "The block " + blocks_[b]->name() +
                                                  " declared a sample time offset of " +
                                                  formatTime(record.offsetTime()) +
                                                  "; this host runs offset 0 only");
        }
        hits.push_back(std::get<HitTimes>(std::move(made)));
    }
    if (settings.starting) settings.starting();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        // Set before the call so that a block whose start call fails still gets its terminate
        // call. If block 1 of three fails, blocks 0 and 1 are terminated and block 2 is not.
        started_[b] = true;
        Outcome outcome = blocks_[b]->engineCall(FLAG_START);
        if (!outcome.ok()) {
            fail(report, std::move(outcome), b, FLAG_START);
            return report;
        }
    }
    return report;
}

// Makes one block's output call at `t`, after setting the time, applying due tunings and feeding
// the input. On false the report already holds the failure, and the hit is not counted.
bool Simulation::atHit(RunReport& report, const RunSettings& settings, std::size_t b, double t,
                       const SignalSource& source, std::vector<std::vector<Tuning>>& pending) {
    BlockInstance& block = *blocks_[b];
    block.setTime(t);
    std::vector<Tuning>& due = pending[b];
    // `due` is sorted by time, so checking the front is enough. With hits at 0, 0.2 and 0.4,
    // tunings at 0.1 and 0.15 are both applied at 0.2, in that order.
    while (!due.empty() && atOrBefore(due.front().time, t)) {
        const Tuning tuning = due.front();
        due.erase(due.begin());
        Outcome outcome = block.tune(tuning.index, tuning.value);
        if (!outcome.ok()) {
            fail(report, std::move(outcome), b, FLAG_CHECK_PARAMETERS, t);
            return false;
        }
    }
    block.feed(source, t);
    Outcome outcome = block.engineCall(FLAG_OUTPUTS);
    if (!outcome.ok()) {
        fail(report, std::move(outcome), b, FLAG_OUTPUTS, t);
        return false;
    }
    // Tests the count, so it must come before the increment below. `hits` counts output calls over
    // all blocks: two blocks with five hits each give 10.
    if (report.hits == 0) report.firstHit = t;
    report.lastHit = t;
    // Listed times may go backwards: 2, 1, 3 gives a first hit of 2 but an earliest of 1.
    if (!std::isnan(t)) {
        if (!report.earliestHit || t < *report.earliestHit) report.earliestHit = t;
        if (!report.latestHit || t > *report.latestHit) report.latestHit = t;
    }
    ++report.hits;
    if (settings.hitMade) settings.hitMade(b, t);
    return true;
}

void Simulation::hitLoop(RunReport& report, const std::vector<const SignalSource*>& sources,
                         const RunSettings& settings, const std::vector<HitTimes>& hits) {
    std::vector<std::vector<Tuning>> pending(blocks_.size());
    for (const Tuning& tuning : settings.tunings) pending[tuning.block].push_back(tuning);
    for (auto& due : pending) {
        // Stability keeps tunings of equal time in the order given, so the last one for a
        // parameter takes effect.
        std::stable_sort(due.begin(), due.end(),
                         [](const Tuning& a, const Tuning& b) { return a.time < b.time; });
    }
    std::uint64_t total = 0;
    for (const HitTimes& h : hits) total += h.size();
    auto report_progress = [&] {
        if (settings.progress && report.hits % kProgressEvery == 0)
            settings.progress(report.hits, total);
    };
    // Checked before every output call, so the one under way finishes.
    auto stop_requested = [&] {
        if (!settings.stopRequest || !settings.stopRequest->load(std::memory_order_relaxed))
            return false;
        // The outcome stays ok, so a stopped run differs from a complete one only by this flag and
        // its hit count.
        report.stopped = true;
        return true;
    };

    std::vector<std::uint64_t> next(blocks_.size(), 0);
    if (settings.hitTimes) {
        // Lockstep through the given list: at each entry, every block.
        const std::uint64_t count = hits.empty() ? 0 : hits[0].size();
        for (std::uint64_t i = 0; i < count; ++i) {
            for (std::size_t b = 0; b < blocks_.size(); ++b) {
                if (stop_requested()) return;
                if (!atHit(report, settings, b, hits[b].at(i), *sources[b], pending)) return;
                report_progress();
            }
        }
    } else {
        // Grids merged in time order; at equal times, in block order.
        for (;;) {
            // Picks the block whose next hit is earliest. The strict comparison lets the lower
            // index win ties: grids from 0 with steps 0.5 and 1 run block 0 at 0, block 1 at 0,
            // block 0 at 0.5, block 0 at 1, block 1 at 1.
            std::optional<std::size_t> pick;
            for (std::size_t b = 0; b < blocks_.size(); ++b) {
                if (next[b] >= hits[b].size()) continue;
                if (!pick || hits[b].at(next[b]) < hits[*pick].at(next[*pick])) pick = b;
            }
            if (!pick) break;
            if (stop_requested()) return;
            const std::size_t b = *pick;
            if (!atHit(report, settings, b, hits[b].at(next[b]), *sources[b], pending)) return;
            ++next[b];
            report_progress();
        }
    }
    // Reports the final count, which is rarely a multiple of the interval. A stop or failure
    // returns earlier and skips it.
    if (settings.progress) settings.progress(report.hits, total);
}

void Simulation::terminate(RunReport& report) {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (!started_[b]) continue;
        // Cleared before the call, so one start call is never answered by two terminate calls,
        // even if this one fails.
        started_[b] = false;
        Outcome outcome = blocks_[b]->engineCall(FLAG_TERMINATE);
        if (outcome.ok()) continue;
        // A terminate failure becomes the run's outcome only when nothing failed before. Otherwise
        // its message is kept aside, and the remaining blocks are still terminated.
        if (report.outcome.ok()) {
            fail(report, std::move(outcome), b, FLAG_TERMINATE);
        } else {
            report.laterMessages.push_back(std::move(outcome.message));
        }
    }
}

}  // namespace vornalek::engine
