// mdlTerminate writing a large buffer to the data file. The buffer is
// allocated and filled outside the timed region of each iteration.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_block.h"

namespace {

using vornalek::bench::benchFile;
using vornalek::bench::BenchBlock;
using vornalek::bench::BenchConfig;

// Rows recorded per iteration: every row of the window gets a sample.
const int32_t ROWS = 100000;
const int32_t CHANNELS = 8;

void runTerminate(benchmark::State& state, int32_t typeId, const char* format) {
    BenchConfig config;
    config.channels = CHANNELS;
    config.tEnd = ROWS - 1.0;
    config.ts = 1.0;
    config.typeId = typeId;
    config.format = format;
    config.fileName = benchFile(std::to_string(typeId) + ".txt");
    BenchBlock block(config);
    for (int32_t c = 0; c < CHANNELS; ++c) {
        if (typeId == OUTPUT_DOUBLE) {
            block.host().setInput(static_cast<std::size_t>(c), 0.1 * (c + 1));
        } else {
            block.host().setInput(static_cast<std::size_t>(c), static_cast<int32_t>(-1000 * c));
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        mdlStart(block.S());
        for (int32_t r = 0; r < ROWS; ++r) {
            block.host().setTime(static_cast<double>(r));
            mdlOutputs(block.S(), 0);
        }
        state.ResumeTiming();
        mdlTerminate(block.S());
    }
    if (block.host().hasError()) state.SkipWithError(block.host().errorStatus().c_str());
    state.SetItemsProcessed(state.iterations() * ROWS * CHANNELS);
    std::remove(config.fileName.c_str());
}

void BM_TerminateDouble(benchmark::State& state) { runTerminate(state, OUTPUT_DOUBLE, "%.17g "); }
BENCHMARK(BM_TerminateDouble)->Unit(benchmark::kMillisecond);

void BM_TerminateInt32(benchmark::State& state) { runTerminate(state, OUTPUT_INT32, "%d "); }
BENCHMARK(BM_TerminateInt32)->Unit(benchmark::kMillisecond);

}  // namespace
