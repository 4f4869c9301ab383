// SPDX-License-Identifier: MIT
// The output path: one mdlOutputs call per sample hit storing N channels,
// side by side with its baseline, a typed copy of the same N elements
// through the same element pointers. Each iteration times a batch of hits
// of each, so the clock's own cost drops out; the benchmark's time is the
// block's batch. Counters:
//   ns_per_hit       mdlOutputs
//   copy_ns_per_hit  the typed copy
//   ratio            the block's time over the copy's, same run
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/bench_block.h"

namespace {

using vornalek::bench::BenchBlock;
using vornalek::bench::BenchConfig;
using Clock = std::chrono::steady_clock;

const int32_t HITS = 1000;  // hits per batch, one row each

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The baseline: each element of the port copied as its type into the row.
template <class T>
void typedCopy(const void* const* signal, int32_t count, T* row) {
    for (int32_t i = 0; i < count; ++i) row[i] = *static_cast<const T*>(signal[i]);
}

void BM_Outputs(benchmark::State& state) {
    const int32_t channels = static_cast<int32_t>(state.range(0));
    const int32_t typeId = static_cast<int32_t>(state.range(1));
    BenchConfig config;
    config.channels = channels;
    config.tEnd = HITS - 1.0;
    config.ts = 1.0;
    config.typeId = typeId;
    BenchBlock block(config);
    mdlStart(block.S());
    const void* const* signal = ssGetInputPortSignalPtrs(block.S(), 0);
    std::vector<double> doubles(static_cast<std::size_t>(HITS) * channels);
    std::vector<int8_t> bytes(static_cast<std::size_t>(HITS) * channels);

    double outputs = 0.0;
    double copies = 0.0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        for (int32_t k = 0; k < HITS; ++k) {
            block.host().setTime(static_cast<double>(k));
            mdlOutputs(block.S(), 0);
        }
        const Clock::time_point t1 = Clock::now();
        for (int32_t k = 0; k < HITS; ++k) {
            const std::size_t row = static_cast<std::size_t>(k) * channels;
            if (typeId == OUTPUT_DOUBLE) {
                typedCopy(signal, channels, doubles.data() + row);
            } else {
                typedCopy(signal, channels, bytes.data() + row);
            }
            benchmark::ClobberMemory();
        }
        const Clock::time_point t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        outputs += seconds(t0, t1);
        copies += seconds(t1, t2);
    }
    benchmark::DoNotOptimize(doubles.data());
    benchmark::DoNotOptimize(bytes.data());
    const double hits = static_cast<double>(state.iterations()) * HITS;
    state.counters["ns_per_hit"] = outputs * 1e9 / hits;
    state.counters["copy_ns_per_hit"] = copies * 1e9 / hits;
    state.counters["ratio"] = copies > 0.0 ? outputs / copies : 0.0;
}
BENCHMARK(BM_Outputs)
    ->ArgNames({"channels", "type"})
    ->Args({1, OUTPUT_DOUBLE})
    ->Args({16, OUTPUT_DOUBLE})
    ->Args({256, OUTPUT_DOUBLE})
    ->Args({1, OUTPUT_INT8})
    ->Args({16, OUTPUT_INT8})
    ->Args({256, OUTPUT_INT8})
    ->UseManualTime();

// An output call at a time outside the window: the early return.
void BM_OutputsOutsideWindow(benchmark::State& state) {
    BenchConfig config;
    config.channels = 16;
    BenchBlock block(config);
    mdlStart(block.S());
    block.host().setTime(5.0);
    for (auto _ : state) mdlOutputs(block.S(), 0);
}
BENCHMARK(BM_OutputsOutsideWindow);

}  // namespace
