// mdlTerminate off the happy path: data files that cannot be opened or
// written, an unrecognized port type, no live buffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "block_capture/recorder_fixture.h"

namespace {

using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

const char* const MSG_OPEN = "Could not open the data file";
const char* const MSG_WRITE = "Could not write the data file";
const char* const MSG_TERMINATE_TYPE = "Error in mdlTerminate : input port type unrecognized";
const char* const MSG_START_ALLOC = "Error in mdlStart : could not allocate memory";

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
    EXPECT_EQ(block.error(), MSG_OPEN);
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnopenableFile,
    ::testing::Values(OpenCase{"FolderMissing", "missing/data.txt"},
                      OpenCase{"EmptyName", ""},
                      // Would name the file "data" if handed to fopen.
                      OpenCase{"ZeroByteInName", std::string("data\0.txt", 9)}),
    [](const ::testing::TestParamInfo<OpenCase>& p) { return p.param.name; });

TEST(UnopenableFileName, ANameThatIsNoTextIsReported) {
    Recorder block(RecorderConfig{});
    block.tune(FILE_NAME, block.arrays().row({1.0}));
    block.start();
    block.terminate();
    EXPECT_EQ(block.error(), MSG_OPEN);
    EXPECT_EQ(block.slot(), nullptr);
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
    EXPECT_EQ(block.error(), MSG_WRITE);
    EXPECT_EQ(block.slot(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FullDisk,
    ::testing::Values(FullDiskCase{"FailsAtTheFlush", 1.0, "%g "},
                      FullDiskCase{"FailsInAFormattedWrite", 10000.0, "%g "},
                      FullDiskCase{"WinsOverTheFormatFallback", 1.0, "%s"}),
    [](const ::testing::TestParamInfo<FullDiskCase>& p) { return p.param.name; });

TEST(TerminatePortType, AnUnrecognizedTypeLeavesTheFileEmpty) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("data.txt");
    writeFile(config.fileName, "old content\n");
    Recorder block(config);
    block.start();
    block.setPortType(9);
    block.terminate();
    EXPECT_EQ(block.error(), MSG_TERMINATE_TYPE);
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_EQ(readFile(config.fileName), "");
}

TEST(TerminatePortType, TheOpenComesFirst) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("missing/data.txt");
    Recorder block(config);
    block.start();
    block.setPortType(-1);
    block.terminate();
    EXPECT_EQ(block.error(), MSG_OPEN);
    EXPECT_EQ(block.slot(), nullptr);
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
    EXPECT_EQ(block.error(), MSG_START_ALLOC);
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
