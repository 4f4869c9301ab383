// SPDX-License-Identifier: MIT
// The data file of a large recording, made by the writer's worker threads:
// byte for byte the text of one thread, for every row loop, any thread
// setting, rows whose text outgrows the first rows', and the formats that
// stay on the calling thread.
#include <gtest/gtest.h>

#include <cfenv>
#include <optional>
#include <string>
#include <vector>

#include "support/parallel_recording.h"

namespace {

using vornalek::test::expectedText;
using vornalek::test::fillRecording;
using vornalek::test::integers;
using vornalek::test::LargeRecording;
using vornalek::test::largeRecordingConfig;
using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::sameText;
using vornalek::test::shorts;
using vornalek::test::TempDir;
using vornalek::test::thirds;
using vornalek::test::ThreadSetting;
using vornalek::test::zerosThenLong;

const std::string kLongLiteral(40, '~');

// Each recording holds more than 4 MiB of text, enough for the workers.
const LargeRecording kRecordings[] = {
    {"17 digits", OUTPUT_DOUBLE, "%.17g ", 4, 80000, thirds},
    {"general", OUTPUT_DOUBLE, "%g,", 4, 170000, thirds},
    {"fixed width", OUTPUT_DOUBLE, "%10.4f", 4, 130000, thirds},
    {"exponent", OUTPUT_DOUBLE, "%+.6e;", 3, 130000, thirds},
    {"plain decimals", OUTPUT_INT32, "%d ", 4, 150000, integers},
    {"long literals", OUTPUT_INT16, "<" + kLongLiteral + "%%%d>", 2, 60000, shorts},
    {"snprintf's own", OUTPUT_DOUBLE, "%a ", 4, 60000, thirds},
    {"rows outgrowing the first", OUTPUT_DOUBLE, "%.17g ", 4, 440000, zerosThenLong},
};

const std::optional<std::string> kSettings[] = {"1", "2", "3", "8", std::nullopt, "0", "65", "4x"};

std::string settingName(const std::optional<std::string>& setting) {
    return setting ? "VORNALEK_THREADS=" + *setting : "VORNALEK_THREADS unset";
}

TEST(ParallelText, EveryThreadSettingWritesTheBytesOfOneThread) {
    for (const LargeRecording& rec : kRecordings) {
        const std::string expected = expectedText(rec);
        ASSERT_GT(expected.size(), 4500000u) << rec.name;
        for (const auto& setting : kSettings) {
            const ThreadSetting threads(setting);
            TempDir dir;
            Recorder block(largeRecordingConfig(rec, dir.file("data.txt")));
            fillRecording(block, rec);
            block.terminate();
            EXPECT_EQ(block.error(), "") << rec.name << ", " << settingName(setting);
            EXPECT_EQ(block.slot(), nullptr);
            EXPECT_TRUE(sameText(readFile(dir.file("data.txt")), expected))
                << rec.name << ", " << settingName(setting);
        }
    }
}

// Under another rounding mode the floating text is snprintf's, made on the
// calling thread in that mode.
TEST(ParallelText, AnotherRoundingModeIsTheCallingThreads) {
    const LargeRecording rec = {"rounding up", OUTPUT_DOUBLE, "%.3f ", 4, 120000, thirds};
    const ThreadSetting threads(std::string("8"));
    const int mode = std::fegetround();
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    const std::string expected = expectedText(rec);
    TempDir dir;
    Recorder block(largeRecordingConfig(rec, dir.file("data.txt")));
    fillRecording(block, rec);
    block.terminate();
    std::fesetround(mode);
    EXPECT_EQ(block.error(), "");
    EXPECT_TRUE(sameText(readFile(dir.file("data.txt")), expected));
    EXPECT_NE(expected, expectedText(rec));  // the mode made a difference
}

// A small recording with many threads allowed: the text of one thread.
TEST(ParallelText, ASmallRecordingIsWrittenWhole) {
    const LargeRecording rec = {"small", OUTPUT_DOUBLE, "%g ", 2, 3, thirds};
    const ThreadSetting threads(std::string("8"));
    TempDir dir;
    Recorder block(largeRecordingConfig(rec, dir.file("data.txt")));
    fillRecording(block, rec);
    block.terminate();
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(readFile(dir.file("data.txt")),
              "0.333333 0.999997 \n0.666667 0.999993 \n1 0.99999 \n");
}

}  // namespace
