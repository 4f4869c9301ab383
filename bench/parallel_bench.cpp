// SPDX-License-Identifier: MIT
// The writer's worker threads on a large recording, beside the one-thread
// writer and the storage's own bandwidth in the same run:
//   BM_ParallelWriter/<format>/threads:K   4,000,001 rows of 8 values
//     written by mdlTerminate with VORNALEK_THREADS=K, and in the same
//     iteration with VORNALEK_THREADS=1. Counters:
//       ns_per_value      K threads
//       one_thread_ns     one thread
//       speedup           one thread's time over K threads'
//       MB_per_s          text written per second by K threads (10^6 bytes)
//   BM_ParallelText/<format>/threads:8   the same to /dev/null: the
//     formatting without the storage (MB_per_s from the text's size).
//   BM_ParallelCeiling/<format>/threads:8   the same rows formatted by 8
//     plain threads with the block's row routine, each taking the next
//     chunk of 2,048 rows as it goes, into a buffer of its own, the text
//     dropped: no order, no writes, no release of the buffer. The bound of
//     BM_ParallelText on this machine.
//   BM_SmallWriter/threads:K   a recording of 1,001 rows, the same way.
//   BM_AgainstStorage/<format>/bench_dir, working_dir   each iteration a
//     terminate of the large recording with the default threads, then the
//     same bytes in 1 MiB fwrites to a new file in the same folder:
//     writer_GB_per_s, storage_GB_per_s and of_storage, the writer's speed
//     as a share of the storage's (10^9 bytes).
//   BM_Storage/bench_dir, working_dir   the bytes of a %g recording's text handed to
//     fwrite in 1 MiB blocks, a new file each time: GB_per_s (10^9 bytes).
// The data files go to VORNALEK_BENCH_DIR, /dev/shm by default.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bench_block.h"
#include "bench/bench_values.h"
#include "block/capture_buffer.h"
#include "block/format_plan.h"
#include "block/recording_text.h"
#include "block/write_buffer.h"

namespace {

using vornalek::bench::BenchBlock;
using vornalek::bench::BenchConfig;
using vornalek::bench::CHANNELS;
using vornalek::bench::signal;
using Clock = std::chrono::steady_clock;

const int32_t LARGE_ROWS = 4000001;
const int32_t SMALL_ROWS = 1001;

std::string benchDir() {
    const char* dir = std::getenv("VORNALEK_BENCH_DIR");
    return dir != nullptr ? dir : "/dev/shm";
}

std::string dataFile(const std::string& name) {
    return (std::filesystem::path(benchDir()) /
            ("vornalek-parallel-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Fills the started block's capture buffer with the signal, sampled every
// 0.001 s: doubles, or int32 rounded.
void fill(BenchBlock& block, int32_t rows, int32_t typeId) {
    unsigned char* data = captureData(block.host().pwork(0));
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < CHANNELS; ++c) {
            const double v = signal(c, r * 0.001);
            if (typeId == OUTPUT_DOUBLE) {
                std::memcpy(data, &v, sizeof v);
                data += sizeof v;
            } else {
                const auto x = static_cast<int32_t>(std::lround(v));
                std::memcpy(data, &x, sizeof x);
                data += sizeof x;
            }
        }
    }
}

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// One terminate with VORNALEK_THREADS=threads (unset when threads is 0: the
// default), the buffer filled and the data file of the run before removed
// first (untimed): the time of writing a new data file.
double timedTerminate(BenchBlock& block, const BenchConfig& config, int32_t rows, int threads) {
    mdlStart(block.S());
    fill(block, rows, config.typeId);
    if (config.fileName != "/dev/null") std::remove(config.fileName.c_str());
    if (threads > 0) {
        ::setenv("VORNALEK_THREADS", std::to_string(threads).c_str(), 1);
    } else {
        ::unsetenv("VORNALEK_THREADS");
    }
    const Clock::time_point t0 = Clock::now();
    mdlTerminate(block.S());
    const Clock::time_point t1 = Clock::now();
    return seconds(t0, t1);
}

// The data file's size after one terminate of the filled buffer with one
// thread: the text's bytes when the data file is /dev/null.
double textBytes(BenchConfig config, int32_t rows) {
    config.fileName = dataFile("size.txt");
    BenchBlock block(config);
    timedTerminate(block, config, rows, 1);
    std::error_code error;
    const double bytes = static_cast<double>(std::filesystem::file_size(config.fileName, error));
    std::remove(config.fileName.c_str());
    return bytes;
}

// The block of `rows` rows of CHANNELS values, one row a second.
BenchConfig recordingConfig(int32_t rows, int32_t typeId, const char* format,
                            const std::string& fileName) {
    BenchConfig config;
    config.channels = CHANNELS;
    config.tEnd = rows - 1.0;
    config.ts = 1.0;
    config.typeId = typeId;
    config.format = format;
    config.fileName = fileName;
    return config;
}

// `toNull`: the data file is /dev/null, which takes the text at no cost:
// the formatting alone.
void runParallel(benchmark::State& state, int32_t rows, int32_t typeId, const char* format,
                 bool toNull = false) {
    const int threads = static_cast<int>(state.range(0));
    const BenchConfig config =
        recordingConfig(rows, typeId, format, toNull ? "/dev/null" : dataFile("writer.txt"));
    BenchBlock block(config);
    double many = 0.0;
    double one = 0.0;
    for (auto _ : state) {
        const double k = timedTerminate(block, config, rows, threads);
        one += timedTerminate(block, config, rows, 1);
        many += k;
        state.SetIterationTime(k);
    }
    ::unsetenv("VORNALEK_THREADS");
    if (block.host().hasError()) state.SkipWithError(block.host().errorStatus().c_str());
    double bytes = 0.0;
    if (toNull) {
        bytes = textBytes(config, rows);
    } else {
        std::error_code error;
        bytes = static_cast<double>(std::filesystem::file_size(config.fileName, error));
        std::remove(config.fileName.c_str());
    }
    const double iterations = static_cast<double>(state.iterations());
    const double count = iterations * rows * CHANNELS;
    state.counters["ns_per_value"] = many * 1e9 / count;
    state.counters["one_thread_ns"] = one * 1e9 / count;
    state.counters["speedup"] = many > 0.0 ? one / many : 0.0;
    state.counters["MB_per_s"] = many > 0.0 ? bytes * iterations / many / 1e6 : 0.0;
}

// The ceiling run's rows per chunk: their text fits a 1 MiB buffer for
// every format it is registered with (at most 25 bytes a value).
const int32_t CEILING_CHUNK_ROWS = 2048;
const std::size_t CEILING_BUFFER_BYTES = 1048576;

// One thread of the ceiling run: takes the next chunk of rows until none is
// left and formats it into `text`. False when a chunk outgrew it.
bool formatChunks(const void* buffer, const FormatPlan* plan, int32_t rows,
                  std::atomic<int32_t>* next, std::vector<char>* text) {
    for (;;) {
        const int32_t chunk = next->fetch_add(1);
        if (chunk >= (rows + CEILING_CHUNK_ROWS - 1) / CEILING_CHUNK_ROWS) return true;
        const int32_t first = chunk * CEILING_CHUNK_ROWS;
        WriteBuffer out;
        writeBufferOver(&out, text->data(), text->size());
        if (!gatherRows(&out, buffer, plan, first, std::min(rows, first + CEILING_CHUNK_ROWS))) {
            return false;
        }
        benchmark::DoNotOptimize(writeBufferFill(&out));
    }
}

// The time of formatting all rows with `threads` threads taking chunks as
// they go.
double timedChunks(const void* buffer, const FormatPlan* plan, int32_t rows, int threads,
                   bool* fitted) {
    std::vector<std::vector<char>> texts(static_cast<std::size_t>(threads),
                                         std::vector<char>(CEILING_BUFFER_BYTES));
    std::vector<char> results(static_cast<std::size_t>(threads), 1);
    std::atomic<int32_t> next{0};
    std::vector<std::thread> pool;
    const Clock::time_point t0 = Clock::now();
    for (std::size_t t = 0; t < texts.size(); ++t) {
        pool.emplace_back([=, &texts, &results, &next] {
            results[t] = formatChunks(buffer, plan, rows, &next, &texts[t]) ? 1 : 0;
        });
    }
    for (std::thread& thread : pool) thread.join();
    const Clock::time_point t1 = Clock::now();
    *fitted = std::all_of(results.begin(), results.end(), [](char r) { return r != 0; });
    return seconds(t0, t1);
}

void runCeiling(benchmark::State& state, const char* format) {
    const int threads = static_cast<int>(state.range(0));
    BenchBlock block(recordingConfig(LARGE_ROWS, OUTPUT_DOUBLE, format, "/dev/null"));
    mdlStart(block.S());
    fill(block, LARGE_ROWS, OUTPUT_DOUBLE);
    FormatPlan plan;
    if (!planNumberFormat(format, OUTPUT_DOUBLE, &plan)) {
        state.SkipWithError("the format has no plan");
        return;
    }
    const void* buffer = block.host().pwork(0);
    double many = 0.0;
    double one = 0.0;
    bool fitted = true;
    for (auto _ : state) {
        const double k = timedChunks(buffer, &plan, LARGE_ROWS, threads, &fitted);
        one += timedChunks(buffer, &plan, LARGE_ROWS, 1, &fitted);
        many += k;
        state.SetIterationTime(k);
    }
    mdlTerminate(block.S());
    if (!fitted) state.SkipWithError("a chunk's text outgrew its buffer");
    const double count = static_cast<double>(state.iterations()) * LARGE_ROWS * CHANNELS;
    state.counters["ns_per_value"] = many * 1e9 / count;
    state.counters["one_thread_ns"] = one * 1e9 / count;
    state.counters["speedup"] = many > 0.0 ? one / many : 0.0;
}

// The storage: about the bytes of a %g recording of the large size (300 MB),
// in 1 MiB fwrites of text that looks like it.
void runStorage(benchmark::State& state, const std::string& folder) {
    const std::size_t block = 1048576;
    const std::size_t blocks = 300;
    std::string text;
    while (text.size() < block) text += "-70.7107 -92.3880 0.0000123 38.2683 70.7107 92.388 \n";
    text.resize(block);
    const std::string name =
        (std::filesystem::path(folder) / ("vornalek-storage-" + std::to_string(::getpid())))
            .string();
    double total = 0.0;
    for (auto _ : state) {
        std::remove(name.c_str());  // a new file, as the writer's runs write
        const Clock::time_point t0 = Clock::now();
        std::FILE* file = std::fopen(name.c_str(), "w");
        if (file == nullptr) {
            state.SkipWithError("cannot open the file");
            break;
        }
        for (std::size_t b = 0; b < blocks; ++b) std::fwrite(text.data(), 1, block, file);
        std::fclose(file);
        const Clock::time_point t1 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        total += seconds(t0, t1);
    }
    std::remove(name.c_str());
    state.counters["GB_per_s"] =
        total > 0.0 ? static_cast<double>(state.iterations()) * blocks * block / total / 1e9 : 0.0;
}

// Hands `bytes` to fwrite in 1 MiB blocks, to a new file `name`; the time
// from the open to the close, or a negative time when the file cannot be
// written.
double timedStorage(const std::vector<char>& bytes, const std::string& name) {
    const std::size_t block = 1048576;
    std::remove(name.c_str());
    const Clock::time_point t0 = Clock::now();
    std::FILE* file = std::fopen(name.c_str(), "w");
    if (file == nullptr) return -1.0;
    bool ok = true;
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        const std::size_t n = std::min(block, bytes.size() - at);
        ok = std::fwrite(bytes.data() + at, 1, n, file) == n && ok;
    }
    ok = std::fclose(file) == 0 && ok;
    const Clock::time_point t1 = Clock::now();
    return ok ? seconds(t0, t1) : -1.0;
}

// The writer against the storage, the same bytes: each iteration one
// terminate with the default threads writing a new data file in `folder`,
// then the data file's own bytes (read back once, untimed) in 1 MiB fwrites
// to a new file in the same folder.
void runAgainstStorage(benchmark::State& state, const char* format, const std::string& folder) {
    const std::string name =
        (std::filesystem::path(folder) / ("vornalek-against-" + std::to_string(::getpid())))
            .string();
    const BenchConfig config = recordingConfig(LARGE_ROWS, OUTPUT_DOUBLE, format, name);
    BenchBlock block(config);
    std::vector<char> bytes;
    double writer = 0.0;
    double storage = 0.0;
    for (auto _ : state) {
        const double w = timedTerminate(block, config, LARGE_ROWS, 0);
        if (bytes.empty()) {
            std::FILE* file = std::fopen(name.c_str(), "rb");
            if (file != nullptr) {
                bytes.resize(static_cast<std::size_t>(std::filesystem::file_size(name)));
                if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
                std::fclose(file);
            }
        }
        const double s = timedStorage(bytes, name);
        if (bytes.empty() || s < 0.0) {
            state.SkipWithError("cannot read or write the data file's bytes");
            break;
        }
        writer += w;
        storage += s;
        state.SetIterationTime(w);
    }
    std::remove(name.c_str());
    if (block.host().hasError()) state.SkipWithError(block.host().errorStatus().c_str());
    const double total =
        static_cast<double>(state.iterations()) * static_cast<double>(bytes.size());
    state.counters["writer_GB_per_s"] = writer > 0.0 ? total / writer / 1e9 : 0.0;
    state.counters["storage_GB_per_s"] = storage > 0.0 ? total / storage / 1e9 : 0.0;
    state.counters["of_storage"] = writer > 0.0 ? storage / writer : 0.0;
}

void registerLarge(const char* name, int32_t typeId, const char* format) {
    benchmark::RegisterBenchmark(name,
                                 [typeId, format](benchmark::State& state) {
                                     runParallel(state, LARGE_ROWS, typeId, format);
                                 })
        ->ArgName("threads")
        ->Arg(2)
        ->Arg(4)
        ->Arg(8)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// The same recordings written to /dev/null at 8 threads: the formatting's
// own speedup, without the storage.
void registerText(const char* name, int32_t typeId, const char* format) {
    benchmark::RegisterBenchmark(name,
                                 [typeId, format](benchmark::State& state) {
                                     runParallel(state, LARGE_ROWS, typeId, format, true);
                                 })
        ->ArgName("threads")
        ->Arg(8)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// The formatting alone by plain threads taking chunks, at 8 threads.
void registerCeiling(const char* name, const char* format) {
    benchmark::RegisterBenchmark(name,
                                 [format](benchmark::State& state) { runCeiling(state, format); })
        ->ArgName("threads")
        ->Arg(8)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

const int registered = [] {
    registerLarge("BM_ParallelWriter/\"%g_\"", OUTPUT_DOUBLE, "%g ");
    registerLarge("BM_ParallelWriter/\"%.17g_\"", OUTPUT_DOUBLE, "%.17g ");
    registerLarge("BM_ParallelWriter/\"%e_\"", OUTPUT_DOUBLE, "%e ");
    registerLarge("BM_ParallelWriter/\"%10.4f\"", OUTPUT_DOUBLE, "%10.4f");
    registerLarge("BM_ParallelWriter/\"%d_\"", OUTPUT_INT32, "%d ");
    registerText("BM_ParallelText/\"%g_\"", OUTPUT_DOUBLE, "%g ");
    registerText("BM_ParallelText/\"%.17g_\"", OUTPUT_DOUBLE, "%.17g ");
    registerCeiling("BM_ParallelCeiling/\"%g_\"", "%g ");
    registerCeiling("BM_ParallelCeiling/\"%.17g_\"", "%.17g ");
    benchmark::RegisterBenchmark(
        "BM_SmallWriter/\"%g_\"",
        [](benchmark::State& state) { runParallel(state, SMALL_ROWS, OUTPUT_DOUBLE, "%g "); })
        ->ArgName("threads")
        ->Arg(8)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    const std::pair<std::string, std::string> folders[] = {{"bench_dir", benchDir()},
                                                           {"working_dir", "."}};
    for (const auto& folder : folders) {
        const std::pair<const char*, const char*> formats[] = {{"%g ", "\"%g_\""},
                                                               {"%.17g ", "\"%.17g_\""}};
        for (const auto& named : formats) {
            const char* format = named.first;
            const std::string path = folder.second;
            const std::string name =
                std::string("BM_AgainstStorage/") + named.second + "/" + folder.first;
            benchmark::RegisterBenchmark(
                name.c_str(),
                [format, path](benchmark::State& state) { runAgainstStorage(state, format, path); })
                ->Iterations(3)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const auto& folder : folders) {
        const std::string path = folder.second;
        benchmark::RegisterBenchmark(("BM_Storage/" + folder.first).c_str(),
                                     [path](benchmark::State& state) { runStorage(state, path); })
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace
