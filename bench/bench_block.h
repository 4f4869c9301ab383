// SPDX-License-Identifier: MIT
// One configured recorder block on a HostBlock for the benchmarks, and a
// data file path in the temporary directory.
#ifndef VORNALEK_BENCH_BLOCK_H
#define VORNALEK_BENCH_BLOCK_H

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "block/capture_buffer.h"
#include "block/recorder.h"
#include "host/include/mx_api.h"
#include "host/record/host_block.h"
#include "tests/support/arrays.h"

namespace vornalek::bench {

struct BenchConfig {
    int32_t channels = 1;
    double tEnd = 1.0;  // window [0 tEnd]
    double ts = 0.25;
    std::string fileName = "vornalek-bench.txt";
    std::string format = "%g ";
    int32_t typeId = OUTPUT_DOUBLE;
};

class BenchBlock {
public:
    explicit BenchBlock(const BenchConfig& c) {
        host_.setParams({pool_.scalar(c.channels), pool_.row({0.0, c.tEnd}), pool_.scalar(c.ts),
                         pool_.text(c.fileName), pool_.text(c.format),
                         pool_.scalar(c.typeId + 1.0)});
        mdlInitializeSizes(host_.simstruct());
        if (host_.hasError() || !host_.allocateWorkAreas()) {
            throw std::runtime_error("block configuration failed: " + host_.errorStatus());
        }
    }
    BenchBlock(const BenchBlock&) = delete;
    BenchBlock& operator=(const BenchBlock&) = delete;
    ~BenchBlock() {
        if (host_.pwork(0) != nullptr) captureRelease(host_.simstruct());
    }

    SimStruct* S() { return host_.simstruct(); }
    host::HostBlock& host() { return host_; }

private:
    test::ArrayPool pool_;
    host::HostBlock host_;
};

// A data file in the temporary directory, named apart from other runs.
inline std::string benchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("vornalek-bench-" + std::to_string(std::random_device{}()) + "-" + name))
        .string();
}

}  // namespace vornalek::bench

#endif
