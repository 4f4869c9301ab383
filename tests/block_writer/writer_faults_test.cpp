// SPDX-License-Identifier: MIT
// mdlTerminate off the happy path: data files that cannot be opened or
// written, an unrecognized port type, no live buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/block_messages.h"
#include "support/recorder_fixture.h"

namespace {

using vornalek::test::kFormatFallback;
using vornalek::test::kOpenFailed;
using vornalek::test::kStartAlloc;
using vornalek::test::kTerminateType;
using vornalek::test::kWriteFailed;
using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

struct OpenCase {
    const char* name;
    std::string fileName;  // inside the test's directory; "" for an empty name
};

// Names the case in test output.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class UnopenableFile : public ::testing::TestWithParam<OpenCase> {};

TEST_P(UnopenableFile, IsReportedAndTheBufferReleased) {
    TempDir dir;
    const std::string& relative = GetParam().fileName;
    RecorderConfig config;
    config.fileName = relative.empty() ? "" : dir.file(relative);
    Recorder block(config);
    block.start();
    block.terminate();
    EXPECT_EQ(block.error(), kOpenFailed);
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnopenableFile,
    ::testing::Values(OpenCase{"FolderMissing", "missing/data.txt"}, OpenCase{"EmptyName", ""},
                      // Would name the file "data" if handed to fopen.
                      OpenCase{"ZeroByteInName", std::string("data\0.txt", 9)},
                      // Two bytes each in UTF-8: the text before the zero is
                      // as long as the array, and is still refused.
                      OpenCase{"ZeroAfterAccents", std::string("\xe9\xe9\0x", 4)}),
    [](const ::testing::TestParamInfo<OpenCase>& p) { return p.param.name; });

TEST(UnopenableFileName, ANameThatIsNoTextIsReported) {
    Recorder block(RecorderConfig{});
    block.tune(FILE_NAME, block.arrays().row({1.0}));
    block.start();
    block.terminate();
    EXPECT_EQ(block.error(), kOpenFailed);
    EXPECT_EQ(block.slot(), nullptr);
}

// A 1-by-n char array of these UTF-16 code units.
mxArray* makeUnits(const std::u16string& units) {
    const mwSize dims[2] = {1, units.size()};
    mxArray* text = mxCreateCharArray(2, dims);
    std::copy(units.begin(), units.end(), mxGetChars(text));
    return text;
}

// The UTF-16 code units of an ASCII path.
std::u16string asciiUnits(const std::string& path) { return {path.begin(), path.end()}; }

TEST(HostText, ANameTheHostCannotConvertIsNotOpened) {
    TempDir dir;
    Recorder block(RecorderConfig{});
    // A lone surrogate: no character at all.
    block.tune(FILE_NAME, makeUnits(asciiUnits(dir.file("a")) + char16_t{0xd800} + u".txt"));
    block.start();
    block.terminate();
    EXPECT_EQ(block.error(), kOpenFailed);
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(HostText, AFormatTheHostCannotConvertFallsBackToTheDefault) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("data.txt");
    config.tEnd = 0.25;
    Recorder block(config);
    block.tune(NUMBER_FORMAT, makeUnits(std::u16string(u"%g") + char16_t{0xdc00}));
    block.start();
    block.record(0.0, {1.5});
    block.terminate();
    EXPECT_EQ(block.error(), kFormatFallback);
    EXPECT_EQ(readFile(config.fileName), "1.5 \n0 \n");
}

TEST(HostText, NamesAndFormatsKeepEveryCharacter) {
    TempDir dir;
    RecorderConfig config;
    config.tEnd = 0.25;
    Recorder block(config);
    block.tune(FILE_NAME, makeUnits(asciiUnits(dir.file("")) + u"\u00e9\u263a.txt"));
    block.tune(NUMBER_FORMAT, makeUnits(u"%g\u20ac"));
    block.start();
    block.record(0.0, {1.0});
    block.record(0.25, {2.0});
    block.terminate();
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(readFile(dir.path() / "\xc3\xa9\xe2\x98\xba.txt"), "1\xe2\x82\xac\n2\xe2\x82\xac\n");
}

struct FullDiskCase {
    const char* name;
    double tEnd;         // window [0 tEnd], sample time 0.25
    const char* format;  // "%g " fits; "%s" falls back to the default
};

// Names the case in test output.
void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, ReportsTheWriteErrorAndReleasesTheBuffer) {
    const FullDiskCase& c = GetParam();
    RecorderConfig config;
    config.tEnd = c.tEnd;
    config.fileName = "/dev/full";
    config.format = c.format;
    Recorder block(config);
    block.start();
    block.terminate();
    EXPECT_EQ(block.error(), kWriteFailed);
    EXPECT_EQ(block.slot(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDisk,
                         ::testing::Values(FullDiskCase{"FailsAtTheFlush", 1.0, "%g "},
                                           FullDiskCase{"FailsInAFormattedWrite", 10000.0, "%g "},
                                           FullDiskCase{"WinsOverTheFormatFallback", 1.0, "%s"}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& p) {
                             return p.param.name;
                         });

// With an unrecognized type the block cannot tell its buffer from what a
// host left in the slot: it touches neither the slot nor any file.
TEST(TerminatePortType, AnUnrecognizedTypeLeavesFileAndSlotAlone) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("data.txt");
    writeFile(config.fileName, "old content\n");
    Recorder block(config);
    block.start();
    void* const buffer = block.slot();
    block.setPortType(9);
    block.terminate();
    EXPECT_EQ(block.error(), kTerminateType);
    EXPECT_EQ(block.slot(), buffer);
    EXPECT_EQ(readFile(config.fileName), "old content\n");
}

TEST(TerminatePortType, NoFileIsCreated) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("data.txt");
    Recorder block(config);
    block.start();
    void* const buffer = block.slot();
    block.setPortType(-1);
    block.terminate();
    EXPECT_EQ(block.error(), kTerminateType);
    EXPECT_EQ(block.slot(), buffer);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(TerminateWithoutBuffer, BeforeTheStartWritesNothing) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("data.txt");
    Recorder block(config);
    block.terminate();
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(readFile(config.fileName), std::nullopt);
}

TEST(TerminateWithoutBuffer, AfterAFailedStartLeavesTheStartsMessage) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("data.txt");
    Recorder block(config);
    block.tuneWindow(0.0, 268435455.0);
    block.tuneSampleTime(1.0);
    block.start();
    block.terminate();
    EXPECT_EQ(block.error(), kStartAlloc);
    EXPECT_EQ(readFile(config.fileName), std::nullopt);
}

TEST(TerminateWithoutBuffer, ASecondTerminateWritesNothing) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("data.txt");
    Recorder block(config);
    block.start();
    block.terminate();
    ASSERT_EQ(readFile(config.fileName), "0 \n0 \n0 \n0 \n0 \n");
    std::filesystem::remove(config.fileName);
    block.terminate();
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_EQ(readFile(config.fileName), std::nullopt);
}

}  // namespace
