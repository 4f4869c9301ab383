// SPDX-License-Identifier: MIT
// Data files larger than the writer's buffer: recordings and literal text
// that span several of its blocks, and a write that fails part way.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/block_messages.h"
#include "support/recorder_fixture.h"

namespace {

using vornalek::test::kWriteFailed;
using vornalek::test::printed;
using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;
using vornalek::test::TempDir;

// Bytes of the writer's buffer.
const std::size_t BLOCK_BYTES = 1048576;

// A recording of `rows` rows of four doubles, each value different; the
// expected file text in `expected`.
void recordRows(Recorder& block, int32_t rows, const char* format, std::string* expected) {
    block.start();
    for (int32_t r = 0; r < rows; ++r) {
        std::vector<double> values;
        for (int c = 0; c < 4; ++c) values.push_back((r + 1) * 0.1 + c / 3.0 - 2000.0);
        block.record(static_cast<double>(r), values);
        for (double v : values) *expected += printed(format, v);
        *expected += '\n';
    }
}

RecorderConfig largeConfig(const std::string& fileName, int32_t rows, const char* format) {
    RecorderConfig config;
    config.channels = 4;
    config.tEnd = rows - 1.0;
    config.ts = 1.0;
    config.fileName = fileName;
    config.format = format;
    return config;
}

TEST(LargeDataFile, ARecordingOfSeveralBlocksIsWrittenWhole) {
    TempDir dir;
    const int32_t rows = 30000;  // about 2.9 MB of text
    const RecorderConfig config = largeConfig(dir.file("data.txt"), rows, "%.17g ");
    Recorder block(config);
    std::string expected;
    recordRows(block, rows, "%.17g ", &expected);
    ASSERT_GT(expected.size(), 2 * BLOCK_BYTES);
    block.terminate();
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.slot(), nullptr);
    EXPECT_EQ(readFile(config.fileName), expected);
}

TEST(LargeDataFile, LiteralTextLongerThanABlockIsWrittenWhole) {
    TempDir dir;
    const std::string literal(BLOCK_BYTES + BLOCK_BYTES / 2, 'x');
    RecorderConfig config;
    config.tEnd = 1.0;
    config.ts = 1.0;  // two rows of one int8
    config.typeId = OUTPUT_INT8;
    config.fileName = dir.file("data.txt");
    config.format = "[%%" + literal + "%d" + literal + "%%]";
    Recorder block(config);
    block.start();
    block.record(0.0, {-7});
    block.record(1.0, {8});
    block.terminate();
    EXPECT_EQ(block.error(), "");
    const std::string row0 = "[%" + literal + "-7" + literal + "%]\n";
    const std::string row1 = "[%" + literal + "8" + literal + "%]\n";
    EXPECT_EQ(readFile(config.fileName), row0 + row1);
}

// A size limit on the files this process writes, lifted afterwards; writes
// beyond it fail (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(LargeDataFile, AWriteThatFailsPartWayKeepsWhatWasWritten) {
    TempDir dir;
    const int32_t rows = 30000;
    const RecorderConfig config = largeConfig(dir.file("data.txt"), rows, "%.17g ");
    Recorder block(config);
    std::string expected;
    recordRows(block, rows, "%.17g ", &expected);
    const std::size_t limit = BLOCK_BYTES + BLOCK_BYTES / 2;
    {
        FileSizeLimit fileSize(limit);
        block.terminate();
    }
    EXPECT_EQ(block.error(), kWriteFailed);
    EXPECT_EQ(block.slot(), nullptr);
    const std::string written = readFile(config.fileName).value_or("");
    // At least the first block reached the file, and what is there is the
    // start of the recording.
    EXPECT_GE(written.size(), BLOCK_BYTES);
    EXPECT_LE(written.size(), limit);
    EXPECT_EQ(written, expected.substr(0, written.size()));
}

}  // namespace
