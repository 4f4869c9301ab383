// SPDX-License-Identifier: MIT
// The plain decimal writer's rows against glibc's snprintf: for a table of
// formats and output types, the values of each type's edges written in
// groups that run on across the ends of rows must be each value's snprintf
// text with the argument the conversion takes, a newline after each row.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "block/capture_buffer.h"
#include "block/format_plan.h"
#include "block/number_format.h"
#include "block/recorder.h"
#include "block/value_text.h"
#include "support/printf_oracle.h"

namespace {

struct Case {
    const char* format;
    int32_t typeId;
};

// Values at the edges of every type, each power of ten and the value below
// it (where the number of digits changes), and some between.
std::vector<uint64_t> edgeValues() {
    std::vector<uint64_t> values = {0,          127,        128,        255,        256,
                                    32767,      32768,      65535,      65536,      0x7fffffff,
                                    0x80000000, 0xfffffffe, 0xffffffff, 0xffffff85, 0xff80,
                                    0x80,       0xffff8000, 0x12345678, 4294967196};
    for (uint64_t p = 10; p <= 1000000000; p *= 10) {
        values.push_back(p - 1);
        values.push_back(p);
        values.push_back(0 - p);  // its negative in the low bytes
    }
    return values;
}

TEST(PlainDecimalRows, AgreeWithSnprintfAcrossTheEndsOfRows) {
    const Case cases[] = {
        {"%d ", OUTPUT_INT32},         {"%d ", OUTPUT_UINT32},
        {"%i,", OUTPUT_INT8},          {"%d", OUTPUT_UINT8},
        {"%d;", OUTPUT_INT16},         {"%d ", OUTPUT_UINT16},
        {"%d ", OUTPUT_BOOLEAN},       {"%u ", OUTPUT_UINT32},
        {"%u ", OUTPUT_INT32},         {"%u\t", OUTPUT_UINT8},
        {"%u ", OUTPUT_INT8},          {"%u ", OUTPUT_UINT16},
        {"%u ", OUTPUT_BOOLEAN},       {"%hd ", OUTPUT_INT32},
        {"%hhu ", OUTPUT_INT16},       {"%ld ", OUTPUT_UINT32},
        {"%llu ", OUTPUT_INT32},       {"v=%d; ", OUTPUT_INT32},
        {"%5d", OUTPUT_INT32},         {"%12u ", OUTPUT_UINT32},
        {"x=%3i;", OUTPUT_INT8},       {"%16d", OUTPUT_INT32},
        {"%2u", OUTPUT_UINT16},        {"%11hd ", OUTPUT_INT16},
        {"%7llu ", OUTPUT_INT32},      {"%6d 123456789", OUTPUT_UINT8},
        {"[%u]", OUTPUT_UINT16},       {"12345678%d", OUTPUT_INT32},
        {"%d 123456789", OUTPUT_INT8},
    };
    const size_t channels = 7;  // groups of 4 end and start rows anywhere
    int failures = 0;
    for (const Case& c : cases) {
        std::vector<char> format(c.format, c.format + std::strlen(c.format) + 1);
        const int32_t argument = numberFormatArgument(format.data(), c.typeId);
        ASSERT_GE(argument, 0) << c.format;
        const std::string reference = format.data();
        FormatPlan plan;
        ASSERT_TRUE(planNumberFormat(format.data(), c.typeId, &plan)) << c.format;
        ASSERT_EQ(plan.loop, LOOP_DECIMAL) << c.format;
        const size_t width = static_cast<size_t>(elementWidth(c.typeId));
        std::vector<unsigned char> elements;
        std::string want;
        size_t column = 0;
        for (const uint64_t bits : edgeValues()) {
            for (size_t b = 0; b < width; ++b) {
                elements.push_back(static_cast<unsigned char>(bits >> (8 * b)));
            }
            if (c.typeId == OUTPUT_BOOLEAN) elements.back() &= 1;
            char printed[128];
            const int n =
                vornalek::test::printfElement(printed, sizeof printed, reference.c_str(), argument,
                                              c.typeId, &elements[elements.size() - width]);
            ASSERT_GE(n, 0) << reference;
            want.append(printed, static_cast<size_t>(n));
            if (++column == channels) {
                want += '\n';
                column = 0;
            }
        }
        const size_t count = elements.size() / width;
        std::vector<char> text(count * (PLAIN_DECIMAL_ROOM + 1));
        char* out = text.data();
        column = 0;
        for (size_t k = 0; k < count; k += 4) {
            const size_t group = count - k < 4 ? count - k : 4;
            out =
                plainDecimalRows(&plan, elements.data() + k * width, group, channels, &column, out);
        }
        const std::string got(text.data(), static_cast<size_t>(out - text.data()));
        if (got != want) {
            ADD_FAILURE() << "format [" << reference << "] type " << c.typeId << "\n  block:    ["
                          << got << "]\n  snprintf: [" << want << "]";
            ++failures;
        }
        EXPECT_EQ(column, count % channels) << reference;
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
