// SPDX-License-Identifier: MIT
// The best formatting libraries on the writer benchmark's values, as the
// baselines of BM_Writer: std::to_chars and {fmt} each write the same text
// (value, literal, a newline per row) into a buffer of the writer's size
// and fwrite it to a file in the temporary directory whenever it fills,
// as the writer does; the time is from fopen to fclose. Each iteration also
// times the same text written to /dev/null: the formatting alone, into a
// buffer. Before timing, each
// baseline's text of the first rows is checked against snprintf's for the
// same printf format, so that every one writes the writer's bytes.
// Counters:
//   ns_per_value       the baseline
//   text_ns_per_value  its text alone, written to /dev/null
#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/bench_block.h"
#include "bench/bench_values.h"

namespace {

using vornalek::bench::benchFile;
using vornalek::bench::CHANNELS;
using vornalek::bench::integerValues;
using vornalek::bench::ROWS;
using vornalek::bench::signalValues;
using Clock = std::chrono::steady_clock;

// The writer's buffer size, and the room one value's text needs at most.
const std::size_t BUFFER_BYTES = 1048576;
const std::size_t VALUE_ROOM = 64;

// Right-aligns the text from `start` to `end` within `width` with spaces.
char* padTo(char* start, char* end, std::size_t width) {
    const std::size_t n = static_cast<std::size_t>(end - start);
    if (n >= width) return end;
    std::memmove(start + (width - n), start, n);
    std::memset(start, ' ', width - n);
    return start + width;
}

// The text of every value through `put` (format chosen once, outside the
// loop), gathered and written as the writer writes it. Returns false when
// the file cannot be written.
template <class T, class Put>
bool writeAll(const std::string& fileName, const std::vector<T>& values, Put put) {
    static std::vector<char> buffer(BUFFER_BYTES);
    std::FILE* file = std::fopen(fileName.c_str(), "w");
    if (file == nullptr) return false;
    char* const data = buffer.data();
    std::size_t used = 0;
    bool written = true;
    std::size_t k = 0;
    for (int32_t r = 0; r < ROWS; ++r) {
        for (int32_t c = 0; c < CHANNELS; ++c, ++k) {
            if (BUFFER_BYTES - used < VALUE_ROOM + 1) {
                written = written && std::fwrite(data, 1, used, file) == used;
                used = 0;
            }
            used = static_cast<std::size_t>(put(values[k], data + used) - data);
        }
        data[used++] = '\n';
    }
    written = written && std::fwrite(data, 1, used, file) == used;
    return std::fclose(file) == 0 && written;
}

// The first rows as snprintf and as `put` write them; true when the same.
template <class T, class Put>
bool sameAsPrintf(const char* format, const std::vector<T>& values, Put put) {
    std::string want;
    std::string got;
    char text[VALUE_ROOM + 1];
    std::size_t k = 0;
    for (int32_t r = 0; r < 1000; ++r) {
        for (int32_t c = 0; c < CHANNELS; ++c, ++k) {
            const int n = std::snprintf(text, sizeof text, format, values[k]);
            want.append(text, static_cast<std::size_t>(n));
            got.append(text, static_cast<std::size_t>(put(values[k], text) - text));
        }
        want += '\n';
        got += '\n';
    }
    return want == got;
}

template <class T, class Put>
void runBaseline(benchmark::State& state, const char* format, const std::vector<T>& values,
                 Put put) {
    if (!sameAsPrintf(format, values, put)) {
        state.SkipWithError("the baseline's text differs from printf's");
        return;
    }
    const std::string fileName = benchFile("baseline.txt");
    double total = 0.0;
    double text = 0.0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const bool written = writeAll(fileName, values, put);
        const Clock::time_point t1 = Clock::now();
        if (!written) {
            state.SkipWithError("the baseline's file could not be written");
            break;
        }
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        total += seconds;
        const Clock::time_point t2 = Clock::now();
        writeAll("/dev/null", values, put);
        const Clock::time_point t3 = Clock::now();
        text += std::chrono::duration<double>(t3 - t2).count();
    }
    const double count = static_cast<double>(state.iterations()) * ROWS * CHANNELS;
    state.counters["ns_per_value"] = total * 1e9 / count;
    state.counters["text_ns_per_value"] = text * 1e9 / count;
    std::remove(fileName.c_str());
}

// Registers BM_<library>/<name> for the baseline `put` writing `format`.
template <class T, class Put>
void registerBaseline(const std::string& name, const char* format, Put put) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [format, put](benchmark::State& state) {
                                     static const std::vector<double> doubles = signalValues();
                                     static const std::vector<int32_t> integers =
                                         integerValues(doubles);
                                     if constexpr (std::is_same_v<T, double>) {
                                         runBaseline(state, format, doubles, put);
                                     } else {
                                         runBaseline(state, format, integers, put);
                                     }
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// The writer benchmark's formats that both libraries can write, each
// library's text chosen here, once.
const int registered = [] {
    registerBaseline<double>("BM_ToChars/\"%.17g_\"", "%.17g ", [](double v, char* p) {
        p = std::to_chars(p, p + VALUE_ROOM, v, std::chars_format::general, 17).ptr;
        *p++ = ' ';
        return p;
    });
    registerBaseline<double>("BM_Fmt/\"%.17g_\"", "%.17g ", [](double v, char* p) {
        return fmt::format_to(p, FMT_COMPILE("{:.17g} "), v);
    });
    registerBaseline<double>("BM_ToChars/\"%g_\"", "%g ", [](double v, char* p) {
        p = std::to_chars(p, p + VALUE_ROOM, v, std::chars_format::general, 6).ptr;
        *p++ = ' ';
        return p;
    });
    registerBaseline<double>("BM_Fmt/\"%g_\"", "%g ", [](double v, char* p) {
        return fmt::format_to(p, FMT_COMPILE("{:g} "), v);
    });
    registerBaseline<double>("BM_ToChars/\"%10.4f\"", "%10.4f", [](double v, char* p) {
        return padTo(p, std::to_chars(p, p + VALUE_ROOM, v, std::chars_format::fixed, 4).ptr, 10);
    });
    registerBaseline<double>("BM_Fmt/\"%10.4f\"", "%10.4f", [](double v, char* p) {
        return fmt::format_to(p, FMT_COMPILE("{:10.4f}"), v);
    });
    registerBaseline<double>("BM_ToChars/\"%e_\"", "%e ", [](double v, char* p) {
        p = std::to_chars(p, p + VALUE_ROOM, v, std::chars_format::scientific, 6).ptr;
        *p++ = ' ';
        return p;
    });
    registerBaseline<double>("BM_Fmt/\"%e_\"", "%e ", [](double v, char* p) {
        return fmt::format_to(p, FMT_COMPILE("{:e} "), v);
    });
    registerBaseline<int32_t>("BM_ToChars/\"%d_\"", "%d ", [](int32_t v, char* p) {
        p = std::to_chars(p, p + VALUE_ROOM, v).ptr;
        *p++ = ' ';
        return p;
    });
    registerBaseline<int32_t>("BM_Fmt/\"%d_\"", "%d ", [](int32_t v, char* p) {
        return fmt::format_to(p, FMT_COMPILE("{} "), v);
    });
    registerBaseline<int32_t>("BM_ToChars/\"%5d\"", "%5d", [](int32_t v, char* p) {
        return padTo(p, std::to_chars(p, p + VALUE_ROOM, v).ptr, 5);
    });
    registerBaseline<int32_t>("BM_Fmt/\"%5d\"", "%5d", [](int32_t v, char* p) {
        return fmt::format_to(p, FMT_COMPILE("{:5}"), v);
    });
    return 0;
}();

}  // namespace
