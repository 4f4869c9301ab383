// SPDX-License-Identifier: MIT
// One run of the test bench with the module built with the fault seam, in
// a folder of its own: its exit status, the last line of its standard
// error and the data file rec.txt it left, if any.
#ifndef VORNALEK_TESTS_FAULTS_SEAM_BENCH_RUN_H
#define VORNALEK_TESTS_FAULTS_SEAM_BENCH_RUN_H

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace vornalek::test {

struct BenchRun {
    int status = -1;
    std::string lastError;  // the last line of standard error
    std::optional<std::string> file;
};

// Runs the bench on `args` with the seam armed by `fail` (kind:N, or "" for
// none) and the further environment `environment`.
inline BenchRun runSeamBench(const std::string& fail, std::vector<std::string> environment,
                             const std::vector<std::string>& args) {
    TempDir dir;
    environment.insert(environment.begin(), "VORNALEK_SEAM_FAIL=" + fail);
    const ProgramOutcome o = runProgram(dir.path(), VORNALEK_SIM_PATH, environment, args);
    BenchRun run;
    run.status = o.exited ? o.status : -1;
    std::string trimmed = o.err;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    run.lastError = lastLineOf(trimmed);
    run.file = readFile(dir.file("rec.txt"));
    return run;
}

}  // namespace vornalek::test

#endif
