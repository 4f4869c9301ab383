// SPDX-License-Identifier: MIT
// The run report of vornalek_sim as an Octave struct.
#include "octave/sim_report.h"

#include <optional>

namespace vornalek::octavehost {

namespace {

// Packs a run's results into one Octave struct: reportStruct creates it with these names, then
// fills the fields by number, using small converters for optional numbers, text lists and row
// ranges. The order of the names and the order of the setting calls must match, as nothing else
// ties a value to its name.
const char* const kFields[] = {"Hits",          "SampleTime",     "FirstHit",
                               "LastHit",       "FailedFlag",     "FailedTime",
                               "LaterMessages", "RowsNotReached", "Warnings"};
// Follows the table, so a name added above enlarges the struct, but its field stays unset until
// reportStruct fills it.
const int kFieldCount = static_cast<int>(sizeof kFields / sizeof kFields[0]);

mxArray* optionalScalar(const std::optional<double>& value) {
    // A missing value becomes a 0-by-0 matrix, which a script can tell from a real 0.
    return value ? mxCreateDoubleScalar(*value) : mxCreateDoubleMatrix(0, 0, mxREAL);
}

mxArray* texts(const std::vector<std::string>& messages) {
    mxArray* cell = mxCreateCellMatrix(1, static_cast<mwSize>(messages.size()));
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // The cell takes ownership of the new string, so nothing is freed here; with no messages
        // the cell is 1-by-0.
        mxSetCell(cell, static_cast<mwIndex>(i), mxCreateString(messages[i].c_str()));
    }
    return cell;
}

// An n-by-2 matrix of [first last] rows, column-major.
mxArray* rowRanges(const std::vector<std::pair<std::int64_t, std::int64_t>>& ranges) {
    const std::size_t n = ranges.size();
    mxArray* m = mxCreateDoubleMatrix(static_cast<mwSize>(n), 2, mxREAL);
    double* values = mxGetPr(m);
    for (std::size_t i = 0; i < n; ++i) {
        // Ranges (2, 4) and (7, 7) are stored as 2 7 4 7: the firsts fill column one, the lasts
        // column two.
        values[i] = static_cast<double>(ranges[i].first);
        values[n + i] = static_cast<double>(ranges[i].second);
    }
    return m;
}

}  // namespace

mxArray* reportStruct(const engine::RunReport& report,
                      const std::vector<std::pair<std::int64_t, std::int64_t>>& rowsNotReached,
                      const std::vector<std::string>& warnings) {
    // The cast only fits the table to the parameter type of the C interface.
    mxArray* s = mxCreateStructMatrix(1, 1, kFieldCount, const_cast<const char**>(kFields));
    std::optional<double> sampleTime;
    // Guarded because front() on an empty vector is undefined; without sample times the field
    // becomes [].
    if (!report.sampleTimes.empty()) sampleTime = report.sampleTimes.front();
    std::optional<double> failedFlag;
    std::optional<double> failedTime;
    if (report.where) {
        failedFlag = report.where->flag;
        failedTime = report.where->time;
    }
    int f = 0;
    // Each f++ stands in its own statement, so the numbers run from 0 to 8 in the order written.
    mxSetFieldByNumber(s, 0, f++, mxCreateDoubleScalar(static_cast<double>(report.hits)));
    mxSetFieldByNumber(s, 0, f++, optionalScalar(sampleTime));
    mxSetFieldByNumber(s, 0, f++, optionalScalar(report.firstHit));
    mxSetFieldByNumber(s, 0, f++, optionalScalar(report.lastHit));
    mxSetFieldByNumber(s, 0, f++, optionalScalar(failedFlag));
    mxSetFieldByNumber(s, 0, f++, optionalScalar(failedTime));
    mxSetFieldByNumber(s, 0, f++, texts(report.laterMessages));
    mxSetFieldByNumber(s, 0, f++, rowRanges(rowsNotReached));
    mxSetFieldByNumber(s, 0, f++, texts(warnings));
    return s;
}

}  // namespace vornalek::octavehost
