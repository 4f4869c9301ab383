// SPDX-License-Identifier: MIT
// The checks and notices of vornalek_sim, through the test bench's own
// rules and texts (host/cli's data file check, format check and recording
// report), with Octave's names for the start and stop times.
#include "octave/sim_notices.h"

#include <algorithm>
#include <cstdint>

#include "gateway/block_contract.h"
#include "gateway/host_interface.h"
#include "host/engine/time_tolerance.h"
#include "host/literal/echo_text.h"
#include "host/preflight/data_file_check.h"
#include "host/preflight/format_check.h"
#include "host/preflight/recording_report.h"

namespace vornalek::octavehost {

namespace {

using engine::formatTime;

// The values the input can hand to the format: all of a table's (its
// bounds when too many to measure each), bounds for the built-in signal.
std::optional<preflight::FormatValues> inputValues(const engine::SignalSource& source,
                                                   std::int32_t typeId) {
    constexpr std::size_t kMeasured = 100000;
    if (const auto* table = dynamic_cast<const engine::HoldTable*>(&source)) {
        preflight::FormatValues values = preflight::portValues(table->values(), true, typeId);
        if (values.values.size() > kMeasured) return preflight::boundsOf(values);
        return values;
    }
    if (dynamic_cast<const engine::BuiltinSignal*>(&source)) {
        const double a = engine::BuiltinSignal::kAmplitude;
        return preflight::portValues({-a, -1.0, 1.0, a}, false, typeId);
    }
    return std::nullopt;
}

}  // namespace

bool tuned(const engine::RunSettings& settings, std::size_t index) {
    return std::any_of(settings.tunings.begin(), settings.tunings.end(),
                       [index](const engine::Tuning& t) { return t.index == index; });
}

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

std::optional<std::string> checkBeforeRun(const engine::BlockInstance& block,
                                          const engine::RunSettings& settings,
                                          const engine::SignalSource& source,
                                          std::vector<Notice>& notices) {
    const std::vector<const mxArray*>& params = block.record().params();
    if (params.size() > FILE_NAME && !tuned(settings, FILE_NAME)) {
        if (const std::optional<std::string> name = preflight::blockText(params[FILE_NAME])) {
            if (auto problem = preflight::dataFileProblem(*name)) {
                return "cannot write the data file " + cli::echoText(*name) + ": " + *problem;
            }
        }
    }
    const std::int32_t typeId = block.record().inputDataType();
    std::vector<std::string> formats;
    if (params.size() > NUMBER_FORMAT) {
        if (auto format = preflight::blockText(params[NUMBER_FORMAT])) formats.push_back(*format);
    }
    for (const engine::Tuning& t : settings.tunings) {
        if (t.index != NUMBER_FORMAT) continue;
        if (auto format = preflight::blockText(t.value)) formats.push_back(*format);
    }
    // One channel: the line end keeps the values apart.
    if (block.inputWidth() < 2) formats.clear();
    const std::optional<preflight::FormatValues> values = inputValues(source, typeId);
    std::vector<std::string> told;
    for (const std::string& format : formats) {
        if (std::find(told.begin(), told.end(), format) != told.end()) continue;
        told.push_back(format);
        if (auto warning =
                preflight::fusedValuesWarning(format, typeId, values ? &*values : nullptr)) {
            notices.push_back({"vornalek:format", *warning});
        }
    }
    if (params.size() > SAMPLE_TIME) {
        if (auto window = engine::windowOf(params[TIME_WINDOW], params[SAMPLE_TIME])) {
            const std::uint64_t bytes = preflight::bufferBytes(*window, block.inputWidth(), typeId);
            if (bytes > preflight::kLargeBuffer && bytes <= preflight::kBufferLimit) {
                notices.push_back({"vornalek:memory", preflight::bufferAnnouncement(
                                                          *window, block.inputWidth(), typeId)});
            }
        }
    }
    return std::nullopt;
}

std::optional<engine::Window> coveredWindow(const engine::BlockInstance& block,
                                            const engine::RunSettings& settings) {
    const std::vector<const mxArray*>& params = block.record().params();
    if (params.size() <= SAMPLE_TIME || tuned(settings, NUM_CHANNELS) ||
        tuned(settings, TIME_WINDOW) || tuned(settings, SAMPLE_TIME)) {
        return std::nullopt;
    }
    return engine::windowOf(params[TIME_WINDOW], params[SAMPLE_TIME]);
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
    if (!report.where || report.where->flag != FLAG_START ||
        report.outcome.message != MSG_START_ALLOC) {
        return std::nullopt;
    }
    const std::vector<const mxArray*>& params = block.record().params();
    if (params.size() <= SAMPLE_TIME) return std::nullopt;
    const std::optional<engine::Window> window =
        engine::windowOf(params[TIME_WINDOW], params[SAMPLE_TIME]);
    if (!window) return std::nullopt;
    return Notice{"vornalek:memory", preflight::bufferNeeded(*window, block.inputWidth(),
                                                             block.record().inputDataType())};
}

}  // namespace vornalek::octavehost
