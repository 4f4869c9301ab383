// SPDX-License-Identifier: MIT
// The values the writer benchmarks record, shared by the writer's run and
// the formatting baselines: the test bench's built-in signal on CHANNELS
// channels for ROWS rows, and that signal rounded for the integer formats.
#ifndef VORNALEK_BENCH_VALUES_H
#define VORNALEK_BENCH_VALUES_H

#include <cmath>
#include <cstdint>
#include <vector>

namespace vornalek::bench {

const int32_t ROWS = 25000;
const int32_t CHANNELS = 8;

// The test bench's built-in signal: channel c at time t.
inline double signal(int32_t c, double t) {
    const double pi = 3.14159265358979323846;
    return 100.0 * std::sin(2.0 * pi * 0.1 * (c + 1.0) * t + c * pi / 4.0);
}

// The recorded values, row by row, sampled every 0.001 s.
inline std::vector<double> signalValues() {
    std::vector<double> values;
    for (int32_t r = 0; r < ROWS; ++r) {
        for (int32_t c = 0; c < CHANNELS; ++c) values.push_back(signal(c, r * 0.001));
    }
    return values;
}

// The values of an int32 recording: the signal rounded.
inline std::vector<int32_t> integerValues(const std::vector<double>& values) {
    std::vector<int32_t> integers;
    for (double v : values) integers.push_back(static_cast<int32_t>(std::lround(v)));
    return integers;
}

}  // namespace vornalek::bench

#endif
