// SPDX-License-Identifier: MIT
// One recorder block on a HostBlock, configured by mdlInitializeSizes from
// the six dialog parameters, its work areas allocated; the base of the
// capture and writer suites' fixture and of the benchmarks' block. No test
// framework in here: the benchmarks take it too.
#ifndef VORNALEK_TESTS_RECORDER_BLOCK_H
#define VORNALEK_TESTS_RECORDER_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "block/capture_buffer.h"
#include "block/recorder.h"
#include "host/include/mx_api.h"
#include "host/record/host_block.h"
#include "support/arrays.h"

namespace vornalek::test {

struct RecorderConfig {
    double channels = 1;
    double tStart = 0.0;
    double tEnd = 1.0;
    double ts = 0.25;
    std::string fileName;
    std::string format = "%g ";
    int32_t typeId = OUTPUT_DOUBLE;
};

// Owns its parameter arrays (in its array pool); releases a buffer that its
// user left live.
class RecorderBlock {
public:
    explicit RecorderBlock(const RecorderConfig& config) {
        params_ = {pool_.row({config.channels}), pool_.row({config.tStart, config.tEnd}),
                   pool_.row({config.ts}),       pool_.bytes(config.fileName),
                   pool_.bytes(config.format),   pool_.row({config.typeId + 1.0})};
        syncParams();
        mdlInitializeSizes(host_.simstruct());
        workAreas_ = host_.allocateWorkAreas();
    }
    RecorderBlock(const RecorderBlock&) = delete;
    RecorderBlock& operator=(const RecorderBlock&) = delete;
    ~RecorderBlock() {
        if (host_.pwork(0) != nullptr) captureRelease(host_.simstruct());
    }

    SimStruct* S() { return host_.simstruct(); }
    host::HostBlock& host() { return host_; }
    // Whether mdlInitializeSizes set no error and the work areas were made.
    bool configured() const { return host_.errorStatus().empty() && workAreas_; }
    bool workAreasAllocated() const { return workAreas_; }
    // The pool the block's parameter arrays come from.
    ArrayPool& arrays() { return pool_; }

    // Replaces dialog parameter `index`, as a tuning during the run does;
    // the block's pool takes ownership of the array.
    void tune(int32_t index, mxArray* value) {
        params_.at(static_cast<std::size_t>(index)) = pool_.keep(value);
        syncParams();
    }

protected:
    ArrayPool pool_;
    host::HostBlock host_;

private:
    void syncParams() { host_.setParams(params_); }

    std::vector<const mxArray*> params_;
    bool workAreas_ = false;
};

}  // namespace vornalek::test

#endif
