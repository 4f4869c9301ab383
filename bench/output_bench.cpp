// The output path: one mdlOutputs call per sample hit, storing N channels.
#include <benchmark/benchmark.h>

#include "bench/bench_block.h"

namespace {

using vornalek::bench::BenchBlock;
using vornalek::bench::BenchConfig;

void BM_Outputs(benchmark::State& state) {
    BenchConfig config;
    config.channels = static_cast<int32_t>(state.range(0));
    config.tEnd = 9999.0;
    config.ts = 1.0;
    config.typeId = static_cast<int32_t>(state.range(1));
    BenchBlock block(config);
    mdlStart(block.S());
    int64_t k = 0;
    for (auto _ : state) {
        block.host().setTime(static_cast<double>(k));
        mdlOutputs(block.S(), 0);
        k = k == 9999 ? 0 : k + 1;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Outputs)
    ->ArgNames({"channels", "type"})
    ->Args({1, OUTPUT_DOUBLE})
    ->Args({16, OUTPUT_DOUBLE})
    ->Args({256, OUTPUT_DOUBLE})
    ->Args({256, OUTPUT_INT8});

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
