// SPDX-License-Identifier: MIT
// Large recordings for the writer's worker threads: a recording filled in
// place with values of a rule, its expected text from printf, and the
// thread setting VORNALEK_THREADS held for one scope.
#ifndef VORNALEK_TESTS_PARALLEL_RECORDING_H
#define VORNALEK_TESTS_PARALLEL_RECORDING_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "support/recorder_fixture.h"

namespace vornalek::test {

// A recording of one output type: `rows` rows of `channels` values, the
// value of (r, c) given by `value`, a double that the type holds exactly
// (double, int16 or int32).
struct LargeRecording {
    std::string name;
    int32_t typeId;
    std::string format;
    int32_t channels;
    int32_t rows;
    double (*value)(int32_t row, int32_t channel);
};

// The data file text printf makes of the recording.
inline std::string expectedText(const LargeRecording& rec) {
    std::string text;
    for (int32_t r = 0; r < rec.rows; ++r) {
        for (int32_t c = 0; c < rec.channels; ++c) {
            const double v = rec.value(r, c);
            text += rec.typeId == OUTPUT_DOUBLE ? printed(rec.format.c_str(), v)
                                                : printed(rec.format.c_str(), static_cast<int>(v));
        }
        text += '\n';
    }
    return text;
}

inline RecorderConfig largeRecordingConfig(const LargeRecording& rec, const std::string& file) {
    RecorderConfig config;
    config.fileName = file;
    config.channels = rec.channels;
    config.tEnd = rec.rows - 1.0;
    config.ts = 1.0;
    config.typeId = rec.typeId;
    config.format = rec.format;
    return config;
}

// Starts the block and fills its capture buffer in place with the values.
inline void fillRecording(Recorder& block, const LargeRecording& rec) {
    block.start();
    unsigned char* data = captureData(block.slot());
    for (int32_t r = 0; r < rec.rows; ++r) {
        for (int32_t c = 0; c < rec.channels; ++c) {
            const double v = rec.value(r, c);
            if (rec.typeId == OUTPUT_DOUBLE) {
                std::memcpy(data, &v, sizeof v);
                data += sizeof v;
            } else if (rec.typeId == OUTPUT_INT16) {
                const auto x = static_cast<int16_t>(v);
                std::memcpy(data, &x, sizeof x);
                data += sizeof x;
            } else {
                const auto x = static_cast<int32_t>(v);
                std::memcpy(data, &x, sizeof x);
                data += sizeof x;
            }
        }
    }
}

// The file's text against the expected one, byte for byte; a difference is
// told by its offset and the text around it, not by a diff of megabytes.
inline ::testing::AssertionResult sameText(const std::optional<std::string>& actual,
                                           const std::string& expected) {
    if (!actual) return ::testing::AssertionFailure() << "no file";
    if (*actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual->size() && at < expected.size() && (*actual)[at] == expected[at]) ++at;
    const std::size_t from = at < 40 ? 0 : at - 40;
    return ::testing::AssertionFailure()
           << actual->size() << " bytes, expected " << expected.size() << "; first difference at "
           << at << ": \"" << actual->substr(from, 80) << "\" against \""
           << expected.substr(from, 80) << "\"";
}

// VORNALEK_THREADS set to a text (or unset) for the life of the object.
class ThreadSetting {
public:
    explicit ThreadSetting(const std::optional<std::string>& setting) {
        if (const char* old = std::getenv("VORNALEK_THREADS")) old_ = old;
        if (setting) {
            ::setenv("VORNALEK_THREADS", setting->c_str(), 1);
        } else {
            ::unsetenv("VORNALEK_THREADS");
        }
    }
    ~ThreadSetting() {
        if (old_) {
            ::setenv("VORNALEK_THREADS", old_->c_str(), 1);
        } else {
            ::unsetenv("VORNALEK_THREADS");
        }
    }
    ThreadSetting(const ThreadSetting&) = delete;
    ThreadSetting& operator=(const ThreadSetting&) = delete;

private:
    std::optional<std::string> old_;
};

// Values of the cases: thirds of every size, and integers of every length.
inline double thirds(int32_t r, int32_t c) { return (r + 1) / 3.0 * (c % 2 == 0 ? 1 : -1e-5) + c; }
inline double integers(int32_t r, int32_t c) { return (r * 7919.0 + c * 104729.0) - 4.0e6; }
inline double shorts(int32_t r, int32_t c) { return (r * 37 + c * 101) % 65536 - 32768.0; }

// Zeros for the first 20,000 rows, then values of four characters
// (0.25 to 7.25): the tasks, sized by the text of the first rows, hold
// 2.3 times the text measured, more than their blocks take. With 440,000
// rows of 4 channels the text measured still calls for the workers.
inline double zerosThenLong(int32_t r, int32_t c) { return r < 20000 ? 0.0 : (r + c) % 8 + 0.25; }

}  // namespace vornalek::test

#endif
