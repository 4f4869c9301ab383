// SPDX-License-Identifier: MIT
// One run of the test bench with the module built with the fault seam, in
// a folder of its own: its exit status, its standard error and the last
// line of it, the data file rec.txt it left, if any, and the seam's report
// of the run (seam_report.h): the calls of each kind and the refusal.
#ifndef VORNALEK_TESTS_FAULTS_SEAM_BENCH_RUN_H
#define VORNALEK_TESTS_FAULTS_SEAM_BENCH_RUN_H

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "faults/seam_report.h"
#include "support/files.h"
#include "support/process.h"

namespace vornalek::test {

struct BenchRun {
    int status = -1;
    std::string err;
    std::string lastError;  // the last line of standard error
    std::optional<std::string> file;
    // From the seam's report; -1 when the report was missing or unreadable.
    std::array<int64_t, SEAM_REPORT_KINDS> calls = {-1, -1, -1};
    int refusal = -1;
};

// The seam's report file read into the run; false when it does not parse.
inline bool readSeamReport(const std::string& text, BenchRun* run) {
    std::istringstream in(text);
    for (int kind = 0; kind < SEAM_REPORT_KINDS; ++kind) {
        std::string name;
        long long count = -1;
        if (!(in >> name >> count) || name != kSeamKindNames[kind] || count < 0) return false;
        run->calls[static_cast<std::size_t>(kind)] = count;
    }
    std::string word;
    std::string refusal;
    if (!(in >> word >> refusal) || word != "refused") return false;
    for (int r = SEAM_NOT_REFUSED; r <= SEAM_REFUSED_BENIGN; ++r) {
        if (refusal == kSeamRefusalNames[r]) run->refusal = r;
    }
    return run->refusal >= 0;
}

// The seam's setting that refuses call n of `kind`: "allocation:3".
inline std::string seamSetting(int kind, int64_t n) {
    return std::string(kSeamKindNames[kind]) + ":" + std::to_string(n);
}

// Runs the bench on `args` with the seam armed by `fail` (kind:N, or "" for
// none) and the further environment `environment`.
inline BenchRun runSeamBench(const std::string& fail, std::vector<std::string> environment,
                             const std::vector<std::string>& args) {
    TempDir dir;
    environment.insert(environment.begin(), "VORNALEK_SEAM_FAIL=" + fail);
    environment.insert(environment.begin(), "VORNALEK_SEAM_REPORT=" + dir.file("seam-report"));
    const ProgramOutcome o = runProgram(dir.path(), VORNALEK_SIM_PATH, environment, args);
    BenchRun run;
    run.status = o.exited ? o.status : -1;
    run.err = o.err;
    std::string trimmed = o.err;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    run.lastError = lastLineOf(trimmed);
    run.file = readFile(dir.file("rec.txt"));
    const std::optional<std::string> report = readFile(dir.file("seam-report"));
    // A run that makes no seam call at all writes no report.
    if (!report) {
        run.calls = {0, 0, 0};
        run.refusal = SEAM_NOT_REFUSED;
    } else {
        EXPECT_TRUE(readSeamReport(*report, &run)) << "the seam's report: " << *report;
    }
    return run;
}

// The run's bytes against the undisturbed run's: the exit status, standard
// error and the data file.
inline ::testing::AssertionResult sameRun(const BenchRun& run, const BenchRun& undisturbed) {
    if (run.status != undisturbed.status)
        return ::testing::AssertionFailure() << "exit status " << run.status << "; " << run.err;
    if (run.err != undisturbed.err)
        return ::testing::AssertionFailure() << "standard error: " << run.err;
    if (run.file != undisturbed.file) {
        return ::testing::AssertionFailure()
               << "another data file: " << (run.file ? std::to_string(run.file->size()) : "no")
               << " bytes";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vornalek::test

#endif
