// SPDX-License-Identifier: MIT
// The notices of vornalek_sim and the run its checks see, through the
// test bench's own rules and texts (host/preflight), with Octave's names
// for the start and stop times and the tunings.
#include "octave/sim_notices.h"

#include <algorithm>

#include "gateway/block_contract.h"
#include "gateway/host_interface.h"
#include "host/engine/time_tolerance.h"
#include "host/preflight/recording_report.h"

namespace vornalek::octavehost {

namespace {

using engine::formatTime;

std::vector<std::size_t> tunedIndices(const engine::RunSettings& settings) {
    std::vector<std::size_t> indices;
    for (const engine::Tuning& t : settings.tunings) indices.push_back(t.index);
    return indices;
}

}  // namespace

std::vector<Notice> lateTunings(const engine::RunSettings& settings) {
    std::vector<Notice> notices;
    if (settings.hitTimes) return notices;
    for (std::size_t r = 0; r < settings.tunings.size(); ++r) {
        const engine::Tuning& t = settings.tunings[r];
        if (engine::atOrBefore(t.time, settings.stop)) continue;
        notices.push_back(
            {"vornalek:tune", "opts.Tune row " + std::to_string(r + 1) +
                                  " at t = " + formatTime(t.time) + " comes after the stop time " +
                                  formatTime(settings.stop) + " and is never applied"});
    }
    return notices;
}

preflight::RunToCheck runToCheck(const engine::BlockInstance& block,
                                 const engine::RunSettings& settings, const std::string& module,
                                 const engine::SignalSource& source) {
    preflight::RunToCheck check;
    check.params = block.record().params();
    for (std::size_t r = 0; r < settings.tunings.size(); ++r) {
        const engine::Tuning& t = settings.tunings[r];
        check.tunings.push_back({t.index, t.value, "opts.Tune row " + std::to_string(r + 1)});
    }
    check.files.module = module;
    check.typeId = block.record().inputDataType();
    check.channels = block.inputWidth();
    check.source = &source;
    check.fileNameExample = "'rec.txt'";
    return check;
}

std::optional<engine::Window> coveredWindow(const engine::BlockInstance& block,
                                            const engine::RunSettings& settings) {
    return preflight::coveredWindow(block.record().params(), tunedIndices(settings));
}

std::vector<Notice> unreachedRowNotices(engine::RowCoverage& coverage,
                                        const engine::RunSettings& settings,
                                        const engine::RunReport& report) {
    preflight::HitSpan span{!settings.hitTimes, settings.start, settings.stop};
    span.startOption = "opts.StartTime = ";
    span.stopOption = "opts.StopTime = ";
    span.optionJoiner = ", ";
    std::vector<Notice> notices;
    for (std::string& line : preflight::unreachedRows(coverage, span, report)) {
        notices.push_back({"vornalek:rows", std::move(line)});
    }
    return notices;
}

std::optional<Notice> startFailureNotice(const engine::BlockInstance& block,
                                         const engine::RunReport& report) {
    if (!report.where || report.where->flag != FLAG_START) return std::nullopt;
    auto detail = preflight::startFailureDetail(report.outcome.message, block.record().params(),
                                                block.inputWidth(), block.record().inputDataType());
    if (!detail) return std::nullopt;
    return Notice{preflight::kMemoryId, std::move(*detail)};
}

}  // namespace vornalek::octavehost
