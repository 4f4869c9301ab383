// SPDX-License-Identifier: MIT
// Number formats that cannot print a value of the output type: never handed
// to printf; the type's default format is used and the fallback reported.
// Also the argument kind each usable conversion takes.
#include <gtest/gtest.h>

#include <string>

#include "block/number_format.h"
#include "support/block_messages.h"
#include "support/recorder_fixture.h"

namespace {

using vornalek::test::kFormatFallback;
using vornalek::test::printed;
using vornalek::test::readFile;
using vornalek::test::Recorder;
using vornalek::test::RecorderConfig;
using vornalek::test::TempDir;

// Runs the recorder with formats the checker must refuse and compares the data file with a line
// printed here in the type's default format. Each case goes through oneRowOfTwo into a recorder,
// and runWith records one row, terminates the block and reads the file back. sampleValue feeds
// both that row and defaultLine, so the recorded and the expected values cannot drift apart. The
// last test calls the format checker directly, without a recorder.
struct UnusableCase {
    int32_t typeId;
    std::string format;
};

// The first value recorded for a type: negative where the type can hold it.
double sampleValue(int32_t typeId) {
    switch (typeId) {
    case OUTPUT_DOUBLE: return 1.5;
    case OUTPUT_SINGLE: return 1.5;
    case OUTPUT_INT8: return -5.0;
    case OUTPUT_INT16: return -5.0;
    case OUTPUT_INT32: return -5.0;
    case OUTPUT_BOOLEAN: return 1.0;
    // uint8, uint16 and uint32 end up here, since none of them can hold -5.
    default: return 5.0;
    }
}

// The line the default format gives for one row of sampleValue and 7.
std::string defaultLine(int32_t typeId) {
    const double v = sampleValue(typeId);
    switch (typeId) {
    case OUTPUT_DOUBLE: return printed("%.17g %.17g \n", v, 7.0);
    case OUTPUT_SINGLE:
        // The value is rounded to float and widened again for the variadic call; 1.5 is exact in
        // both types.
        return printed("%.17g %.17g \n", static_cast<double>(static_cast<float>(v)), 7.0);
    case OUTPUT_UINT32: return printed("%u %u \n", static_cast<unsigned>(v), 7u);
    // The remaining types all fit in an int. For int8 the line is "-5 7 " and a newline; the space
    // before the newline belongs to the default format.
    default: return printed("%d %d \n", static_cast<int>(v), 7);
    }
}

// Records one row and terminates; the data file's content.
std::string runWith(Recorder& block, const std::string& fileName) {
    block.start();
    block.record(0.0, {sampleValue(block.host().inputDataType()), 7.0});
    block.terminate();
    // A missing file gives a text that no expected line equals, so the comparison fails and shows
    // the cause.
    return readFile(fileName).value_or("<no file>");
}

RecorderConfig oneRowOfTwo(const TempDir& dir, int32_t typeId, const std::string& format) {
    RecorderConfig config;
    config.channels = 2;
    config.tEnd = 0.1;
    config.fileName = dir.file("data.txt");
    config.format = format;
    config.typeId = typeId;
    return config;
}

class UnusableFormat : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableFormat, FallsBackToTheDefaultFormat) {
    const UnusableCase& c = GetParam();
    TempDir dir;
    const RecorderConfig config = oneRowOfTwo(dir, c.typeId, c.format);
    Recorder block(config);
    // runWith terminates the block, so it has to come before the checks of the error and the slot.
    EXPECT_EQ(runWith(block, config.fileName), defaultLine(c.typeId));
    EXPECT_EQ(block.error(), kFormatFallback);
    EXPECT_EQ(block.slot(), nullptr);
}

// The widths and precisions of 4097 are one past the largest accepted, 4096. The 20 nines exceed
// 2^64 - 1 (about 1.8e19), so a count that wrapped while reading digits would show here. "%g%%%e"
// holds two conversions around an escaped percent sign.
INSTANTIATE_TEST_SUITE_P(
    FloatingData, UnusableFormat,
    ::testing::Values(
        // Conversions of the other kind, or of no number at all.
        UnusableCase{OUTPUT_DOUBLE, "%d"}, UnusableCase{OUTPUT_DOUBLE, "%u"},
        UnusableCase{OUTPUT_SINGLE, "%x"}, UnusableCase{OUTPUT_DOUBLE, "%c"},
        UnusableCase{OUTPUT_DOUBLE, "%s"}, UnusableCase{OUTPUT_DOUBLE, "%p"},
        UnusableCase{OUTPUT_DOUBLE, "%n"}, UnusableCase{OUTPUT_SINGLE, "%m"},
        UnusableCase{OUTPUT_DOUBLE, "%S"}, UnusableCase{OUTPUT_DOUBLE, "%C"},
        // Length modifiers other than l.
        UnusableCase{OUTPUT_DOUBLE, "%Lf"}, UnusableCase{OUTPUT_DOUBLE, "%hf"},
        UnusableCase{OUTPUT_DOUBLE, "%llg"}, UnusableCase{OUTPUT_DOUBLE, "%jf"},
        UnusableCase{OUTPUT_DOUBLE, "%zf"}, UnusableCase{OUTPUT_DOUBLE, "%tf"},
        UnusableCase{OUTPUT_DOUBLE, "%qf"}, UnusableCase{OUTPUT_DOUBLE, "%I64f"},
        // Arguments the block does not pass.
        UnusableCase{OUTPUT_DOUBLE, "%*f"}, UnusableCase{OUTPUT_DOUBLE, "%.*f"},
        UnusableCase{OUTPUT_DOUBLE, "%f %f"}, UnusableCase{OUTPUT_SINGLE, "%g%%%e"},
        UnusableCase{OUTPUT_DOUBLE, "%1$f"},
        // Incomplete or malformed conversions, flags C does not know.
        UnusableCase{OUTPUT_DOUBLE, "%"}, UnusableCase{OUTPUT_DOUBLE, "volts %"},
        UnusableCase{OUTPUT_DOUBLE, "%-%"}, UnusableCase{OUTPUT_DOUBLE, "%5"},
        UnusableCase{OUTPUT_DOUBLE, "%'f"}, UnusableCase{OUTPUT_DOUBLE, "%l"},
        // Widths and precisions beyond the cap.
        UnusableCase{OUTPUT_DOUBLE, "%4097f"}, UnusableCase{OUTPUT_DOUBLE, "%.4097f"},
        UnusableCase{OUTPUT_DOUBLE, "%99999999999999999999g"},
        UnusableCase{OUTPUT_DOUBLE, "%.99999999999999999999g"}));

// "%.c" is refused like "%.2c": a bare dot already counts as a precision. "%hhhd" and "%llld"
// start with a valid modifier and add one letter too many.
INSTANTIATE_TEST_SUITE_P(
    IntegerData, UnusableFormat,
    ::testing::Values(UnusableCase{OUTPUT_INT8, "%f"}, UnusableCase{OUTPUT_UINT8, "%g"},
                      UnusableCase{OUTPUT_INT16, "%e"}, UnusableCase{OUTPUT_UINT16, "%a"},
                      UnusableCase{OUTPUT_UINT32, "%f"}, UnusableCase{OUTPUT_BOOLEAN, "%G"},
                      UnusableCase{OUTPUT_INT32, "%s"}, UnusableCase{OUTPUT_INT32, "%n"},
                      UnusableCase{OUTPUT_INT32, "%p"},
                      // Combinations C leaves undefined.
                      UnusableCase{OUTPUT_INT8, "%#d"}, UnusableCase{OUTPUT_INT8, "%#i"},
                      UnusableCase{OUTPUT_UINT32, "%#u"}, UnusableCase{OUTPUT_INT8, "%#c"},
                      UnusableCase{OUTPUT_INT8, "%0c"}, UnusableCase{OUTPUT_INT8, "%.2c"},
                      UnusableCase{OUTPUT_INT8, "%.c"},
                      // Length modifiers that c does not take, or that do not exist.
                      UnusableCase{OUTPUT_INT8, "%lc"}, UnusableCase{OUTPUT_INT8, "%hc"},
                      UnusableCase{OUTPUT_INT8, "%hhc"}, UnusableCase{OUTPUT_INT8, "%llc"},
                      UnusableCase{OUTPUT_INT16, "%Ld"}, UnusableCase{OUTPUT_INT16, "%jd"},
                      UnusableCase{OUTPUT_INT16, "%zu"}, UnusableCase{OUTPUT_INT16, "%hhhd"},
                      UnusableCase{OUTPUT_INT16, "%llld"}, UnusableCase{OUTPUT_INT16, "%I64d"},
                      // More than one conversion, or arguments the block does not pass.
                      UnusableCase{OUTPUT_INT32, "%d,%d"}, UnusableCase{OUTPUT_INT32, "%*d"},
                      UnusableCase{OUTPUT_INT32, "%.*d"}, UnusableCase{OUTPUT_UINT32, "%4097u"},
                      UnusableCase{OUTPUT_UINT32, "%.4097x"}));

TEST(UnusableFormatText, ANumberFormatThatIsNoTextUsesTheDefault) {
    TempDir dir;
    const RecorderConfig config = oneRowOfTwo(dir, OUTPUT_INT16, "%d ");
    Recorder block(config);
    // Replaces the format parameter with a numeric array before runWith starts the block. The
    // configured "%d " would print the same line as the default, so it is the error text that
    // shows the fallback was taken.
    block.tune(NUMBER_FORMAT, block.arrays().row({37.0}));
    EXPECT_EQ(runWith(block, config.fileName), defaultLine(OUTPUT_INT16));
    EXPECT_EQ(block.error(), kFormatFallback);
}

TEST(UnusableFormatText, AZeroByteInTheFormatUsesTheDefault) {
    TempDir dir;
    // The explicit length 5 keeps the zero byte and the "%s" after it. Without it the string would
    // end at "%d", a usable format whose row would read "-57" instead of "-5 7 ".
    const RecorderConfig config = oneRowOfTwo(dir, OUTPUT_INT8, std::string("%d\0%s", 5));
    Recorder block(config);
    EXPECT_EQ(runWith(block, config.fileName), defaultLine(OUTPUT_INT8));
    EXPECT_EQ(block.error(), kFormatFallback);
}

TEST(NumberFormatArgument, EachUsableConversionTakesItsArgumentKind) {
    struct Case {
        const char* format;
        int32_t typeId;
        // A FORMAT_ARG_ kind, or -1 where the checker refuses the pair.
        int32_t argument;
    };
    // The kind follows the conversion and its length modifier, not the signedness of the output
    // type: "%#o" on int16 takes an unsigned int, "%lli" on uint32 a long long. A single takes the
    // double kind, as C passes a float to a variadic function as a double. The last two rows pair
    // usable formats with type ids out of range.
    const Case cases[] = {
        {"", OUTPUT_DOUBLE, FORMAT_ARG_NONE},
        {"a%%b", OUTPUT_INT8, FORMAT_ARG_NONE},
        {"%g", OUTPUT_DOUBLE, FORMAT_ARG_DOUBLE},
        {"%-+ #012.5le", OUTPUT_SINGLE, FORMAT_ARG_DOUBLE},
        {"%d", OUTPUT_INT8, FORMAT_ARG_INT},
        {"%i", OUTPUT_BOOLEAN, FORMAT_ARG_INT},
        {"%u", OUTPUT_UINT32, FORMAT_ARG_UINT},
        {"%#o", OUTPUT_INT16, FORMAT_ARG_UINT},
        {"%#x", OUTPUT_UINT8, FORMAT_ARG_UINT},
        {"%X", OUTPUT_INT32, FORMAT_ARG_UINT},
        {"%hhd", OUTPUT_INT8, FORMAT_ARG_SCHAR},
        {"%hhx", OUTPUT_INT8, FORMAT_ARG_UCHAR},
        {"%hi", OUTPUT_INT16, FORMAT_ARG_SHORT},
        {"%hu", OUTPUT_INT16, FORMAT_ARG_USHORT},
        {"%ld", OUTPUT_INT32, FORMAT_ARG_LONG},
        {"%lo", OUTPUT_INT32, FORMAT_ARG_ULONG},
        {"%lli", OUTPUT_UINT32, FORMAT_ARG_LLONG},
        {"%llX", OUTPUT_UINT32, FORMAT_ARG_ULLONG},
        {"%-5c", OUTPUT_UINT8, FORMAT_ARG_CHAR},
        {"%+ 5c", OUTPUT_UINT8, FORMAT_ARG_CHAR},
        {"%d", 9, -1},
        {"%g", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberFormatArgument(c.format, c.typeId), c.argument)
            << c.format << " for type " << c.typeId;
    }
}

}  // namespace
