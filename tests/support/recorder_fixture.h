// SPDX-License-Identifier: MIT
// Test fixture for the recorder's capture and writer methods: one block on a
// HostBlock, configured by mdlInitializeSizes from six dialog parameters
// (support/recorder_block.h), with helpers to tune parameters, drive output calls and read the
// buffer; and a per-test temporary directory for data files.
#ifndef VORNALEK_TESTS_RECORDER_FIXTURE_H
#define VORNALEK_TESTS_RECORDER_FIXTURE_H

#include <gtest/gtest.h>

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "block/capture_buffer.h"
#include "block/recorder.h"
#include "host/include/mx_api.h"
#include "host/record/host_block.h"
#include "support/arrays.h"
#include "support/files.h"
#include "support/recorder_block.h"

namespace vornalek::test {

// printf of one value into a string, for expected data file text.
inline std::string printed(const char* format, ...) {
    std::array<char, 8192> text{};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    return text.data();
}

// One configured recorder block, whose configuration the test checks.
class Recorder : public RecorderBlock {
public:
    explicit Recorder(const RecorderConfig& config) : RecorderBlock(config) {
        EXPECT_EQ(host_.errorStatus(), "");
        EXPECT_TRUE(workAreasAllocated());
    }

    std::string error() const { return host_.errorStatus(); }
    void clearError() { host_.clearError(); }
    void*& slot() { return host_.pwork(0); }

    void tuneWindow(double tStart, double tEnd) { tune(TIME_WINDOW, pool_.row({tStart, tEnd})); }
    void tuneSampleTime(double ts) { tune(SAMPLE_TIME, pool_.row({ts})); }
    void tuneChannels(double n) { tune(NUM_CHANNELS, pool_.row({n})); }
    void setPortType(int32_t id) { ssSetInputPortDataType(S(), 0, id); }

    void start() { mdlStart(S()); }
    void output(double t) {
        host_.setTime(t);
        mdlOutputs(S(), 0);
    }
    void terminate() { mdlTerminate(S()); }

    // Input element `channel` set to v in the port's data type.
    void setValue(std::size_t channel, double v) {
        switch (host_.inputDataType()) {
        case OUTPUT_DOUBLE: host_.setInput(channel, v); break;
        case OUTPUT_SINGLE: host_.setInput(channel, static_cast<float>(v)); break;
        case OUTPUT_INT8: host_.setInput(channel, static_cast<int8_t>(v)); break;
        case OUTPUT_UINT8: host_.setInput(channel, static_cast<uint8_t>(v)); break;
        case OUTPUT_INT16: host_.setInput(channel, static_cast<int16_t>(v)); break;
        case OUTPUT_UINT16: host_.setInput(channel, static_cast<uint16_t>(v)); break;
        case OUTPUT_INT32: host_.setInput(channel, static_cast<int32_t>(v)); break;
        case OUTPUT_UINT32: host_.setInput(channel, static_cast<uint32_t>(v)); break;
        case OUTPUT_BOOLEAN: host_.setInput(channel, static_cast<uint8_t>(v)); break;
        default: ADD_FAILURE() << "no input type";
        }
    }
    // Sets the inputs to `values` and makes an output call at time t.
    void record(double t, const std::vector<double>& values) {
        for (std::size_t c = 0; c < values.size(); ++c) setValue(c, values[c]);
        output(t);
    }

    CaptureGeometry geometry() { return captureGeometry(slot()); }
    // Raw bytes of element (r, c) of the live buffer.
    std::vector<unsigned char> elementBytes(int32_t r, int32_t c) {
        const CaptureGeometry g = geometry();
        const std::size_t w = static_cast<std::size_t>(elementWidth(g.typeId));
        const unsigned char* p = captureData(slot()) + (static_cast<std::size_t>(r) *
                                                            static_cast<std::size_t>(g.channels) +
                                                        static_cast<std::size_t>(c)) *
                                                           w;
        return {p, p + w};
    }
    // Element (r, c) of a live double buffer.
    double element(int32_t r, int32_t c) {
        double v;
        const std::vector<unsigned char> bytes = elementBytes(r, c);
        EXPECT_EQ(bytes.size(), sizeof v);
        std::memcpy(&v, bytes.data(), sizeof v);
        return v;
    }
    // Records rows 0 to rows - 1 at t = 0, 1, ..., each of the values
    // value(r, c) of its channels, and returns the text that printf gives
    // them through `format`, one line a row: the data file expected.
    template <typename Value>
    std::string recordPrinted(const char* format, int rows, int channels, Value value) {
        std::string expected;
        for (int r = 0; r < rows; ++r) {
            std::vector<double> row;
            for (int c = 0; c < channels; ++c) {
                row.push_back(value(r, c));
                expected += printed(format, row.back());
            }
            expected += '\n';
            record(r, row);
        }
        return expected;
    }
    // Channel 0 of every row of a live double buffer.
    std::vector<double> column0() {
        std::vector<double> values;
        for (int32_t r = 0; r < geometry().rows; ++r) values.push_back(element(r, 0));
        return values;
    }
};

}  // namespace vornalek::test

#endif
