// SPDX-License-Identifier: MIT
// mdlTerminate writing a recording, side by side with its baseline: a
// per-value fprintf loop over the same values into another file. Each
// iteration fills the buffer (untimed), then times the block's writer and
// the loop; the benchmark's time is the writer's. Then it fills the buffer
// again and times the writer's text alone: writeRecording to /dev/null.
// Counters:
//   ns_per_value          the writer
//   text_ns_per_value     the writer's text alone, written to /dev/null
//   fprintf_ns_per_value  the fprintf loop
//   speedup               the loop's time over the writer's, same run
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_block.h"
#include "bench/bench_values.h"
#include "block/format_plan.h"
#include "block/number_format.h"
#include "block/recording_file.h"

namespace {

using vornalek::bench::BenchBlock;
using vornalek::bench::BenchConfig;
using vornalek::bench::benchFile;
using vornalek::bench::CHANNELS;
using vornalek::bench::integerValues;
using vornalek::bench::ROWS;
using vornalek::bench::signalValues;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The baseline: one fprintf per value, a newline per row, as the block
// wrote its data file before it gathered text in memory.
template <class T>
void fprintfLoop(const std::string& fileName, const char* format, const std::vector<T>& values) {
    std::FILE* file = std::fopen(fileName.c_str(), "w");
    if (file == nullptr) return;
    std::size_t k = 0;
    for (int32_t r = 0; r < ROWS; ++r) {
        for (int32_t c = 0; c < CHANNELS; ++c, ++k) std::fprintf(file, format, values[k]);
        std::fputs("\n", file);
    }
    std::fclose(file);
}

void runWriter(benchmark::State& state, int32_t typeId, const char* format) {
    BenchConfig config;
    config.channels = CHANNELS;
    config.tEnd = ROWS - 1.0;
    config.ts = 1.0;
    config.typeId = typeId;
    config.format = format;
    config.fileName = benchFile("writer.txt");
    const std::string baselineFile = benchFile("fprintf.txt");
    BenchBlock block(config);
    const std::vector<double> values = signalValues();
    const std::vector<int32_t> integers = integerValues(values);
    // %x and %#x take the int32 values as unsigned int, as the block does.
    std::vector<unsigned> bits(integers.begin(), integers.end());
    const bool unsignedArgument = std::strpbrk(format, "xX") != nullptr;

    // The plan that the writer makes of the format, for the text alone.
    std::vector<char> planFormat(format, format + std::strlen(format) + 1);
    FormatPlan plan;
    if (!planNumberFormat(planFormat.data(), typeId, &plan)) {
        state.SkipWithError("the format has no plan");
        return;
    }
    std::FILE* null = std::fopen("/dev/null", "w");
    if (null == nullptr) {
        state.SkipWithError("/dev/null could not be opened");
        return;
    }

    const auto fill = [&] {
        mdlStart(block.S());
        for (int32_t r = 0; r < ROWS; ++r) {
            for (int32_t c = 0; c < CHANNELS; ++c) {
                const std::size_t k =
                    static_cast<std::size_t>(r) * CHANNELS + static_cast<std::size_t>(c);
                if (typeId == OUTPUT_DOUBLE) {
                    block.host().setInput(static_cast<std::size_t>(c), values[k]);
                } else {
                    block.host().setInput(static_cast<std::size_t>(c), integers[k]);
                }
            }
            block.host().setTime(static_cast<double>(r));
            mdlOutputs(block.S(), 0);
        }
    };
    double writer = 0.0;
    double text = 0.0;
    double baseline = 0.0;
    for (auto _ : state) {
        fill();
        const Clock::time_point t0 = Clock::now();
        mdlTerminate(block.S());
        const Clock::time_point t1 = Clock::now();
        if (typeId == OUTPUT_DOUBLE) {
            fprintfLoop(baselineFile, format, values);
        } else if (unsignedArgument) {
            fprintfLoop(baselineFile, format, bits);
        } else {
            fprintfLoop(baselineFile, format, integers);
        }
        const Clock::time_point t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        writer += seconds(t0, t1);
        baseline += seconds(t1, t2);
        fill();
        const Clock::time_point t3 = Clock::now();
        writeRecording(null, block.host().pwork(0), &plan, false);
        const Clock::time_point t4 = Clock::now();
        text += seconds(t3, t4);
        mdlTerminate(block.S());
    }
    std::fclose(null);
    if (block.host().hasError()) state.SkipWithError(block.host().errorStatus().c_str());
    const double count = static_cast<double>(state.iterations()) * ROWS * CHANNELS;
    state.counters["ns_per_value"] = writer * 1e9 / count;
    state.counters["text_ns_per_value"] = text * 1e9 / count;
    state.counters["fprintf_ns_per_value"] = baseline * 1e9 / count;
    state.counters["speedup"] = writer > 0.0 ? baseline / writer : 0.0;
    std::remove(config.fileName.c_str());
    std::remove(baselineFile.c_str());
}

void registerWriter(const char* name, int32_t typeId, const char* format) {
    benchmark::RegisterBenchmark(
        name, [typeId, format](benchmark::State& state) { runWriter(state, typeId, format); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// The cases, by format; the name shows the format with its trailing space
// as '_'.
const int registered = [] {
    registerWriter("BM_Writer/\"%.17g_\"", OUTPUT_DOUBLE, "%.17g ");
    registerWriter("BM_Writer/\"%g_\"", OUTPUT_DOUBLE, "%g ");
    registerWriter("BM_Writer/\"%10.4f\"", OUTPUT_DOUBLE, "%10.4f");
    registerWriter("BM_Writer/\"%e_\"", OUTPUT_DOUBLE, "%e ");
    registerWriter("BM_Writer/\"%+08.3f_\"", OUTPUT_DOUBLE, "%+08.3f ");
    registerWriter("BM_Writer/\"%d_\"", OUTPUT_INT32, "%d ");
    registerWriter("BM_Writer/\"%5d\"", OUTPUT_INT32, "%5d");
    registerWriter("BM_Writer/\"%x_\"", OUTPUT_INT32, "%x ");
    registerWriter("BM_Writer/\"%#x_\"", OUTPUT_INT32, "%#x ");
    registerWriter("BM_Writer/\"%a_\"", OUTPUT_DOUBLE, "%a ");
    return 0;
}();

}  // namespace
