// SPDX-License-Identifier: MIT
// Data file content: output type, number format and recorded values in,
// the file's bytes out.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "support/recorder_fixture.h"

namespace {

using vornalek::test::printed;
using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

// One recording and the exact bytes it must leave in the file. The values are given as doubles
// whatever the type, so each has to be representable in typeId, or be meant to be rounded by it as
// 0.1 is for the single type.
struct FileCase {
    const char* name;
    int32_t typeId;
    // Applied once for each value. Nothing is added between values, so "%g" turns 1 and 2 into
    // "12"; only the line end after each row comes from the writer.
    const char* format;
    int32_t rows;                           // window [0, rows - 1], sample time 1
    // The inner vectors must be equally long, since the first one sets the channel count. Rows
    // without a hit are written as zeros.
    std::vector<std::vector<double>> hits;  // values recorded at t = 0, 1, ...
    std::string expected;
};

// Names the case in test output.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DataFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(DataFile, HoldsOneLinePerRowOfFormattedValues) {
    const FileCase& c = GetParam();
    TempDir dir;
    RecorderConfig config;
    // Without hits there is no row to take the width from, so one channel is used.
    config.channels = static_cast<double>(c.hits.empty() ? 1 : c.hits[0].size());
    // A window of [0, 0] would be refused because its end must exceed its start, so a single row
    // needs a short window: 0.25 / 1 rounds to 0 steps, which makes one row. Three rows use [0,
    // 2].
    config.tEnd = c.rows == 1 ? 0.25 : c.rows - 1.0;
    config.ts = 1.0;
    config.fileName = dir.file("data.txt");
    config.format = c.format;
    config.typeId = c.typeId;
    Recorder block(config);
    block.start();
    // With a sample time of 1 and a start of 0, hit k falls in row k and so on line k of the file.
    for (std::size_t k = 0; k < c.hits.size(); ++k) block.record(static_cast<double>(k), c.hits[k]);
    // The file is read only after this call, which writes the buffer out and leaves the slot null.
    block.terminate();
    EXPECT_EQ(block.error(), "");
    EXPECT_EQ(block.slot(), nullptr);
    // Compares the complete content, so a missing last line end or an extra byte fails the test.
    EXPECT_EQ(readFile(config.fileName), c.expected);
}

const double INF = std::numeric_limits<double>::infinity();

// n whole values from `first` on: a row wider than the groups in which the
// writer gathers plain decimal values.
std::vector<double> ramp(int n, int first) {
    std::vector<double> values;
    // ramp(130, -65) runs from -65 to 64 and ramp(130, 900) from 900 to 1029, so the rows contain
    // a change of sign and numbers of one to four digits.
    for (int i = 0; i < n; ++i) values.push_back(first + i);
    return values;
}

// The line of ramp(n, first) under "%d ".
std::string rampLine(int n, int first) {
    std::string line;
    // std::to_string formats an int as "%d" does, which gives the expected line without using the
    // writer.
    for (int i = 0; i < n; ++i) line += std::to_string(first + i) + " ";
    return line + "\n";
}

// Small integers are widened before formatting, keeping their sign: int8 -5 under "%u" is 2^32 - 5
// = 4294967291, and uint8 250 stays 250. Length modifiers then narrow: 300 under "%hhd" is 300 -
// 256 = 44, and 70000 under "%hd" is 70000 - 65536 = 4464. For "%lu" the expected value is a cast
// of -5L, because the width of long differs between platforms. A uint32 of 4294967295 prints as -1
// under "%d" but in full under "%lld". Width and precision of 4096 are accepted.
INSTANTIATE_TEST_SUITE_P(
    Formats, DataFile,
    ::testing::Values(
        FileCase{
            "GeneralWithSpace", OUTPUT_DOUBLE, "%g ", 3, {{1, 2}, {3, 4}}, "1 2 \n3 4 \n0 0 \n"},
        FileCase{"NoSeparatorOfItsOwn", OUTPUT_DOUBLE, "%g", 1, {{1, 2}}, "12\n"},
        FileCase{"Int16WithComma", OUTPUT_INT16, "%d,", 1, {{-3, 7}}, "-3,7,\n"},
        FileCase{"Int8Signed", OUTPUT_INT8, "%d", 1, {{-5}}, "-5\n"},
        FileCase{"Int8AsUnsigned", OUTPUT_INT8, "%u", 1, {{-5}}, printed("%u\n", 4294967291u)},
        FileCase{"Int16AsHex", OUTPUT_INT16, "%x", 1, {{-3}}, printed("%x\n", 0xfffffffdu)},
        FileCase{"Uint8ZeroExtended", OUTPUT_UINT8, "%d", 1, {{250}}, printed("%d\n", 250)},
        FileCase{"Uint16ZeroExtended", OUTPUT_UINT16, "%d", 1, {{65535}}, printed("%d\n", 65535)},
        FileCase{"Uint32Unsigned",
                 OUTPUT_UINT32,
                 "%u",
                 1,
                 {{4294967295.0}},
                 printed("%u\n", 4294967295u)},
        FileCase{"Uint32AsSigned", OUTPUT_UINT32, "%d", 1, {{4294967295.0}}, printed("%d\n", -1)},
        FileCase{"Int32Extremes",
                 OUTPUT_INT32,
                 "%i ",
                 1,
                 {{-2147483648.0, 2147483647.0}},
                 printed("%i %i \n", INT_MIN, INT_MAX)},
        FileCase{"BooleanTrue", OUTPUT_BOOLEAN, "%d", 1, {{1}}, "1\n"},
        FileCase{"DecimalRowWiderThanAGroup",
                 OUTPUT_INT16,
                 "%d ",
                 2,
                 {ramp(130, -65), ramp(130, 900)},
                 rampLine(130, -65) + rampLine(130, 900)},
        FileCase{"SingleWidenedExactly",
                 OUTPUT_SINGLE,
                 "%.10f",
                 1,
                 {{0.1}},
                 printed("%.10f\n", static_cast<double>(0.1f))},
        FileCase{"FormatLongerThan15BytesUsedWhole",
                 OUTPUT_DOUBLE,
                 "%.3f units of volt; ",
                 1,
                 {{1.5}},
                 printed("%.3f units of volt; \n", 1.5)},
        FileCase{"LiteralOnly", OUTPUT_INT8, "x%%y;", 1, {{1, 2}}, "x%y;x%y;\n"},
        FileCase{"EmptyFormat", OUTPUT_INT8, "", 2, {{1, 2}}, "\n\n"},
        FileCase{"LiteralAroundConversion",
                 OUTPUT_UINT8,
                 "[%%%03d%%]",
                 1,
                 {{7}},
                 printed("[%%%03d%%]\n", 7)},
        FileCase{"CharModifierUnsigned",
                 OUTPUT_INT8,
                 "%hhu ",
                 1,
                 {{-5}},
                 printed("%hhu \n", static_cast<unsigned char>(251))},
        FileCase{"CharModifierSigned",
                 OUTPUT_INT16,
                 "%hhd ",
                 1,
                 {{300}},
                 printed("%hhd \n", static_cast<signed char>(44))},
        FileCase{"ShortModifier",
                 OUTPUT_INT32,
                 "%hd ",
                 1,
                 {{70000, -3}},
                 printed("%hd %hd \n", static_cast<short>(4464), static_cast<short>(-3))},
        FileCase{"ShortModifierUnsigned",
                 OUTPUT_INT16,
                 "%hx ",
                 1,
                 {{-3}},
                 printed("%hx \n", static_cast<unsigned short>(0xfffd))},
        FileCase{"LongModifier", OUTPUT_INT8, "%ld ", 1, {{-7}}, printed("%ld \n", -7L)},
        FileCase{"LongModifierUnsigned",
                 OUTPUT_INT8,
                 "%lu ",
                 1,
                 {{-5}},
                 printed("%lu \n", static_cast<unsigned long>(-5L))},
        FileCase{"LongLongModifier",
                 OUTPUT_UINT32,
                 "%lld ",
                 1,
                 {{4294967295.0}},
                 printed("%lld \n", 4294967295LL)},
        FileCase{"LongLongOfNegative",
                 OUTPUT_INT16,
                 "%llo",
                 1,
                 {{-1}},
                 printed("%llo\n", static_cast<unsigned long long>(-1LL))},
        FileCase{"Character", OUTPUT_UINT8, "%c", 1, {{65, 66}}, "AB\n"},
        FileCase{"CharacterLeftAligned", OUTPUT_INT8, "%-3c|", 1, {{67}}, "C  |\n"},
        FileCase{"SignAndZeroPadding",
                 OUTPUT_DOUBLE,
                 "%+010.3e|",
                 1,
                 {{-1.5, 2.25}},
                 printed("%+010.3e|%+010.3e|\n", -1.5, 2.25)},
        FileCase{
            "LeftAlignedFixed", OUTPUT_SINGLE, "%-8.2f|", 1, {{2.25}}, printed("%-8.2f|\n", 2.25)},
        FileCase{"SpaceFlag", OUTPUT_DOUBLE, "% g", 1, {{3, -3}}, printed("% g% g\n", 3.0, -3.0)},
        FileCase{"AlternateFixed", OUTPUT_DOUBLE, "%#.0f ", 1, {{4}}, printed("%#.0f \n", 4.0)},
        FileCase{"AlternateOctal", OUTPUT_UINT16, "%#o ", 1, {{8}}, printed("%#o \n", 8u)},
        FileCase{"AlternateHex", OUTPUT_INT32, "%#X ", 1, {{255}}, printed("%#X \n", 255u)},
        FileCase{"PrecisionOnInteger",
                 OUTPUT_INT16,
                 "%5.3d|",
                 1,
                 {{7, -7}},
                 printed("%5.3d|%5.3d|\n", 7, -7)},
        FileCase{"HexFloat", OUTPUT_DOUBLE, "%A|", 1, {{1, 0.1}}, printed("%A|%A|\n", 1.0, 0.1)},
        FileCase{
            "Infinities", OUTPUT_DOUBLE, "%F|", 1, {{INF, -INF}}, printed("%F|%F|\n", INF, -INF)},
        FileCase{"UpperGeneral",
                 OUTPUT_SINGLE,
                 "%G|",
                 1,
                 {{1e-10}},
                 printed("%G|\n", static_cast<double>(1e-10f))},
        FileCase{"LongSpelledForDouble", OUTPUT_SINGLE, "%lf", 1, {{0.5}}, printed("%lf\n", 0.5)},
        FileCase{"WidestFieldAccepted", OUTPUT_INT8, "%4096d", 1, {{1}}, printed("%4096d\n", 1)},
        FileCase{"FinestPrecisionAccepted",
                 OUTPUT_DOUBLE,
                 "%.4096f",
                 1,
                 {{0.1}},
                 printed("%.4096f\n", 0.1)},
        FileCase{"UnreachedWindowIsZeros", OUTPUT_DOUBLE, "%g ", 3, {}, "0 \n0 \n0 \n"}),
    [](const ::testing::TestParamInfo<FileCase>& p) { return p.param.name; });

TEST(DataFileName, IsUsedWholeWhateverItsLength) {
    TempDir dir;
    RecorderConfig config;
    // The path is longer still, since the temporary directory precedes this name.
    config.fileName = dir.file("recording_output.data");  // 21 characters
    Recorder block(config);
    block.start();
    block.terminate();
    EXPECT_EQ(block.error(), "");
    // No hit was recorded, so the default window gives five rows of one zero each.
    EXPECT_EQ(readFile(config.fileName), "0 \n0 \n0 \n0 \n0 \n");
    // These are the first 15 characters of the name; a file there would mean that the name had
    // been cut.
    EXPECT_EQ(readFile(dir.file("recording_outpu")), std::nullopt);
}

TEST(DataFileName, AnExistingFileIsReplaced) {
    TempDir dir;
    RecorderConfig config;
    config.fileName = dir.file("data.txt");
    // 0.1 / 0.25 + 0.5 = 0.9 truncates to 0 steps, which leaves a single row and keeps the new
    // content short.
    config.tEnd = 0.1;
    // Longer than the new content on purpose: if the file were overwritten without being emptied,
    // the rest of this text would follow the new line.
    writeFile(config.fileName, "an older and much longer recording\n");
    Recorder block(config);
    block.start();
    block.record(0.0, {2.5});
    block.terminate();
    EXPECT_EQ(readFile(config.fileName), "2.5 \n");
}

TEST(DataFileTuned, WritesTheRowsAndChannelsTheBufferWasMadeWith) {
    TempDir dir;
    RecorderConfig config;
    config.channels = 2;
    config.fileName = dir.file("data.txt");
    Recorder block(config);  // [0 1], 0.25: five rows of two
    block.start();
    // Stored under the original settings in row 1, both channels. The 2 in channel 1 has to
    // survive the later hit.
    block.record(0.25, {1, 2});
    // From here on the parameters describe 11 rows of one channel, while the buffer keeps the five
    // rows of two it was given at start().
    block.tuneWindow(0.0, 10.0);
    block.tuneSampleTime(1.0);
    block.tuneChannels(1.0);
    // 1.0 / 1.0 + 0.5 = 1.5 truncates to row 1, whereas the original sample time would have given
    // row 4. The 4 is not stored, as the tuned channel count is 1.
    block.record(1.0, {3, 4});  // row 1 of the tuned window: channel 0 only
    block.terminate();
    EXPECT_EQ(block.error(), "");
    // The 3 in row 1 shows that the tuned values place the hit; the 2 beside it and the five lines
    // of two values show that the buffer's own geometry decides what is written.
    EXPECT_EQ(readFile(config.fileName), "0 0 \n3 2 \n0 0 \n0 0 \n0 0 \n");
}

}  // namespace
