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

#include "block/recorder.h"
#include "support/recorder_block.h"

namespace vornalek::bench {

struct BenchConfig {
    int32_t channels = 1;
    double tEnd = 1.0;  // window [0 tEnd]
    double ts = 0.25;
    std::string fileName = "vornalek-bench.txt";
    std::string format = "%g ";
    int32_t typeId = OUTPUT_DOUBLE;
};

// Configured as the tests' recorder block is; a configuration the block
// refuses ends the benchmark.
class BenchBlock : public test::RecorderBlock {
public:
    explicit BenchBlock(const BenchConfig& c) : RecorderBlock(recorderConfig(c)) {
        if (!configured()) {
            throw std::runtime_error("block configuration failed: " + host().errorStatus());
        }
    }

private:
    static test::RecorderConfig recorderConfig(const BenchConfig& c) {
        test::RecorderConfig config;
        config.channels = c.channels;
        config.tEnd = c.tEnd;
        config.ts = c.ts;
        config.fileName = c.fileName;
        config.format = c.format;
        config.typeId = c.typeId;
        return config;
    }
};

// A data file in the temporary directory, named apart from other runs.
inline std::string benchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("vornalek-bench-" + std::to_string(std::random_device{}()) + "-" + name))
        .string();
}

}  // namespace vornalek::bench

#endif
