// SPDX-License-Identifier: MIT
// The buffer's size and the rows not reached, in the bench's words.
#include "host/preflight/recording_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gateway/block_contract.h"
#include "gateway/protocol.h"
#include "host/common/dialog_params.h"
#include "host/common/plural.h"
#include "host/engine/hit_times.h"
#include "host/engine/time_tolerance.h"

namespace vornalek::preflight {

namespace {

using engine::formatTime;
using engine::Window;

// Ranges described one by one; the rest are summed up in one line.
constexpr std::size_t kRangesShown = 4;

std::string windowText(const Window& w) {
    return "[" + formatTime(w.start) + " " + formatTime(w.end) + "]";
}

// The grid hit of the run that the block's formula puts in row r, when the
// host made it (it lies in the run's span) but the window test refused it.
std::optional<double> refusedHit(const Window& w, std::int64_t r, const HitSpan& span,
                                 const engine::RunReport& report) {
    if (!span.grid || report.sampleTimes.empty() || !report.lastHit) return std::nullopt;
    const double ts = report.sampleTimes.front();
    const double q = std::floor(w.rowTime(r) / ts);
    // Hit indices stay exact doubles (below 2^53), as the grid's do.
    if (!(std::fabs(q) < 9.0e15)) return std::nullopt;
    for (int step = -1; step <= 1; ++step) {
        const double h = (q + step) * ts;
        const bool made = engine::atOrAfter(h, span.start) && engine::atOrBefore(h, span.stop) &&
                          h <= *report.lastHit;
        if (made && !w.rowOf(h) && w.formulaRow(h) == r) return h;
    }
    return std::nullopt;
}

// `v` with `digits` significant decimal digits, rounded to nearest.
double withDigits(double v, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, v);
    return std::strtod(text, nullptr);
}

// The value with the fewest significant digits at or after h (`up`), else
// at or before it, that `catches` accepts: the bound a person would type.
// h itself, which has all the digits, when nothing shorter is accepted.
template <class Catches>
std::optional<double> typedBound(double h, bool up, Catches catches) {
    if (!std::isfinite(h)) return std::nullopt;
    for (int digits = 1; digits <= 17; ++digits) {
        double v = withDigits(h, digits);
        if (up ? v < h : v > h) {
            // One unit of the last digit further, written with the same digits.
            const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - digits + 1);
            v = withDigits(up ? v + unit : v - unit, digits);
        }
        if ((up ? v >= h : v <= h) && catches(v)) return v;
    }
    return catches(h) ? std::optional<double>(h) : std::nullopt;
}

// The reason a hit next to the window's ends was refused, and the window
// bound, as short as it can be written, that would catch it when changing
// the bound keeps the row count.
std::string refusedHitReason(const Window& w, double h) {
    std::string text = "its hit at t = " + formatTime(h);
    if (h > w.end) {
        text += " lies after the window's end " + formatTime(w.end);
        const auto catches = [&](double end) {
            Window wider = w;
            wider.end = end;
            return Window::rowCount(w.start, end, w.ts) == w.rows && wider.rowOf(h) == w.rows - 1;
        };
        if (auto end = typedBound(h, true, catches))
            text += "; a window end of " + formatTime(*end) + " catches it";
        return text;
    }
    text += " lies before the window's start " + formatTime(w.start);
    const auto catches = [&](double start) {
        Window wider = w;
        wider.start = start;
        return start >= 0.0 && Window::rowCount(start, w.end, w.ts) == w.rows &&
               wider.rowOf(h) == 0;
    };
    if (auto start = typedBound(h, false, catches))
        text += "; a window start of " + formatTime(*start) + " catches it";
    return text;
}

std::string spanReason(const Window& w, std::int64_t first, std::int64_t last, const HitSpan& span,
                       const engine::RunReport& report) {
    const char* const them = first == last ? "it" : "them";
    const bool leading = first == 0;
    const bool trailing = last == w.rows - 1;
    if (first == last && (leading || trailing)) {
        if (auto h = refusedHit(w, first, span, report)) return refusedHitReason(w, *h);
    }
    if (report.stopped && trailing) {
        if (!report.lastHit) return "the run was stopped before its first hit";
        return "the run was stopped at t = " + formatTime(*report.lastHit);
    }
    if (!span.grid) return std::string("no given hit time falls on ") + them;
    const bool needStart = leading && span.start > w.start;
    const bool needStop = trailing && span.stop < w.end;
    std::string use;
    if (needStart) use += " " + span.startOption + formatTime(w.start);
    if (needStop) {
        use += (needStart ? span.optionJoiner : std::string(" ")) + span.stopOption +
               formatTime(w.end);
    }
    if (leading && trailing && (needStart || needStop)) {
        return "the run from t = " + formatTime(span.start) + " to t = " + formatTime(span.stop) +
               " does not reach the window " + windowText(w) + "; use" + use;
    }
    if (needStop) return "the run stopped at t = " + formatTime(span.stop) + "; use" + use;
    if (needStart) return "the run started at t = " + formatTime(span.start) + "; use" + use;
    return std::string("no sample hit falls on ") + them;
}

}  // namespace

std::uint64_t bufferBytes(const Window& window, std::uint64_t channels, std::int32_t typeId) {
    // R < 2^31, N is at most the widest port this host simulates and w at
    // most 8, so the product fits 64 bits; checked all the same.
    const auto rows = static_cast<std::uint64_t>(window.rows);
    const auto width = static_cast<std::uint64_t>(elementWidth(typeId));
    if (channels != 0 && rows > UINT64_MAX / channels) return UINT64_MAX;
    const std::uint64_t elements = rows * channels;
    if (width != 0 && elements > UINT64_MAX / width) return UINT64_MAX;
    return elements * width;
}

std::string bufferText(const Window& window, std::uint64_t channels, std::int32_t typeId) {
    return countOf(static_cast<std::uint64_t>(window.rows), "row") + " x " +
           countOf(channels, "channel") + " x " +
           countOf(static_cast<std::uint64_t>(elementWidth(typeId)), "byte") + " = " +
           std::to_string(bufferBytes(window, channels, typeId)) + " bytes";
}

std::string bufferAnnouncement(const Window& window, std::uint64_t channels, std::int32_t typeId) {
    char mib[32];
    std::snprintf(mib, sizeof mib, "%.1f",
                  static_cast<double>(bufferBytes(window, channels, typeId)) / 1048576.0);
    return "the recording takes " + bufferText(window, channels, typeId) + " (" + mib +
           " MiB) of memory";
}

std::string bufferNeeded(const Window& window, std::uint64_t channels, std::int32_t typeId) {
    std::string text = "the window needs " + bufferText(window, channels, typeId);
    if (bufferBytes(window, channels, typeId) > kBufferLimit) {
        text += ", more than a buffer can hold (" + std::to_string(kBufferLimit) + " bytes)";
    }
    return text;
}

std::vector<std::string> unreachedRows(engine::RowCoverage& coverage, const HitSpan& span,
                                       const engine::RunReport& report) {
    const Window& w = coverage.window();
    const auto gaps = coverage.gaps();
    std::vector<std::string> lines;
    std::uint64_t restRows = 0;
    std::size_t restRanges = 0;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        const auto [first, last] = gaps[i];
        const auto count = static_cast<std::uint64_t>(last - first) + 1;
        if (i >= kRangesShown) {
            restRows += count;
            ++restRanges;
            continue;
        }
        const std::string reason = spanReason(w, first, last, span, report);
        const std::string which =
            count == 1 ? "row " + std::to_string(first)
                       : "rows " + std::to_string(first) + " to " + std::to_string(last);
        lines.push_back(std::to_string(count) + " of " + std::to_string(w.rows) + " rows " +
                        (count == 1 ? "was" : "were") + " not reached, " + which + ": " + reason);
    }
    if (restRanges > 0) {
        lines.push_back(countOf(restRows, "more row") + " in " + countOf(restRanges, "more range") +
                        " " + (restRows == 1 ? "was" : "were") + " not reached");
    }
    return lines;
}

std::string hitSummary(const engine::RunReport& report) {
    const double ts = report.sampleTimes.empty() ? 0.0 : report.sampleTimes[0];
    std::string text = countOf(report.hits, "sample hit");
    if (report.hits == 1) {
        text += " at t = " + formatTime(*report.firstHit);
    } else if (report.hits > 1) {
        const bool inOrder =
            report.earliestHit == report.firstHit && report.latestHit == report.lastHit;
        if (inOrder || !report.earliestHit) {
            text += " from t = " + formatTime(*report.firstHit) +
                    " to t = " + formatTime(*report.lastHit);
        } else {
            text += " between t = " + formatTime(*report.earliestHit) +
                    " and t = " + formatTime(*report.latestHit) + ", in the order given";
        }
    }
    return text + " (sample time " + formatTime(ts) + ")";
}

std::optional<std::string> startFailureDetail(const std::string& message,
                                              const std::vector<const mxArray*>& params,
                                              std::uint64_t channels, std::int32_t typeId) {
    if (message != MSG_START_ALLOC) return std::nullopt;
    const std::optional<Window> window =
        engine::windowOf(dialogParam(params, TIME_WINDOW), dialogParam(params, SAMPLE_TIME));
    if (!window) return std::nullopt;
    return bufferNeeded(*window, channels, typeId);
}

std::optional<engine::Window> coveredWindow(const std::vector<const mxArray*>& params,
                                            const std::vector<std::size_t>& tunedIndices) {
    for (std::size_t index : {NUM_CHANNELS, TIME_WINDOW, SAMPLE_TIME}) {
        if (std::find(tunedIndices.begin(), tunedIndices.end(), index) != tunedIndices.end())
            return std::nullopt;
    }
    return engine::windowOf(dialogParam(params, TIME_WINDOW), dialogParam(params, SAMPLE_TIME));
}

}  // namespace vornalek::preflight
