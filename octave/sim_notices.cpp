// SPDX-License-Identifier: MIT
// The notices of vornalek_sim and the run its checks see, through the
// test bench's own rules and texts (host/preflight), with Octave's names
// for the start and stop times and the tunings.
#include "octave/sim_notices.h"

#include <algorithm>

#include "gateway/block_contract.h"
#include "gateway/host_interface.h"
#include "host/preflight/recording_report.h"

namespace vornalek::octavehost {

namespace {

// An index tuned twice appears twice here, which does no harm because coveredWindow only tests
// membership.
std::vector<std::size_t> tunedIndices(const engine::RunSettings& settings) {
    std::vector<std::size_t> indices;
    for (const engine::Tuning& t : settings.tunings) indices.push_back(t.index);
    return indices;
}

// The tunings of opts.Tune, each named by its row.
std::vector<preflight::TuningGiven> tuningsGiven(const engine::RunSettings& settings) {
    std::vector<preflight::TuningGiven> tunings;
    for (std::size_t r = 0; r < settings.tunings.size(); ++r) {
        const engine::Tuning& t = settings.tunings[r];
        // Rows count from 1 as in Octave, so the tuning at r = 0 is named "opts.Tune row 1".
        tunings.push_back({t.time, t.index, t.value, "opts.Tune row " + std::to_string(r + 1)});
    }
    return tunings;
}

}  // namespace

std::vector<Notice> lateTunings(const engine::RunSettings& settings) {
    std::vector<Notice> notices;
    // With a given list of hit times the stop time does not bound the hits, so no tuning is judged
    // late against it.
    if (settings.hitTimes) return notices;
    for (preflight::Finding& finding :
         preflight::lateTunings(tuningsGiven(settings), settings.stop)) {
        // The text is moved out of the finding, but the id is kept as a bare pointer and must
        // outlive the notice.
        notices.push_back({finding.id, std::move(finding.text)});
    }
    return notices;
}

preflight::RunToCheck runToCheck(const engine::BlockInstance& block,
                                 const engine::RunSettings& settings, const std::string& module,
                                 const engine::SignalSource& source) {
    preflight::RunToCheck check;
    check.params = block.record().params();
    check.tunings = tuningsGiven(settings);
    check.files.module = module;
    check.typeId = block.record().inputDataType();
    check.channels = block.inputWidth();
    // Borrowed, so the caller's source must outlive the returned check.
    check.source = &source;
    check.fileNameExample = "'rec.txt'";
    return check;
}

std::optional<engine::Window> coveredWindow(const engine::BlockInstance& block,
                                            const engine::RunSettings& settings) {
    // A tuning's time plays no part: even one that comes after the stop time leaves no window if
    // it names one of the three parameters.
    return preflight::coveredWindow(block.record().params(), tunedIndices(settings));
}

std::vector<Notice> unreachedRowNotices(engine::RowCoverage& coverage,
                                        const engine::RunSettings& settings,
                                        const engine::RunReport& report) {
    // For a given list grid is false, and the reasons then make no use of start and stop.
    preflight::HitSpan span{!settings.hitTimes, settings.start, settings.stop};
    span.startOption = "opts.StartTime = ";
    span.stopOption = "opts.StopTime = ";
    // When one gap covers the whole window [0 2] and the run falls short at both ends, the advice
    // reads "use opts.StartTime = 0, opts.StopTime = 2".
    span.optionJoiner = ", ";
    std::vector<Notice> notices;
    // Yields at most five notices, four ranges and one line for the rest.
    for (std::string& line : preflight::unreachedRows(coverage, span, report)) {
        notices.push_back({"vornalek:rows", std::move(line)});
    }
    return notices;
}

std::optional<Notice> startFailureNotice(const engine::BlockInstance& block,
                                         const engine::RunReport& report) {
    // The flag may be read only once where is known to be set.
    if (!report.where || report.where->flag != FLAG_START) return std::nullopt;
    auto detail = preflight::startFailureDetail(report.outcome.message, block.record().params(),
                                                block.inputWidth(), block.record().inputDataType());
    // Empty for a start error other than the failed allocation, or when the parameters give no
    // window.
    if (!detail) return std::nullopt;
    return Notice{preflight::kMemoryId, std::move(*detail)};
}

}  // namespace vornalek::octavehost
