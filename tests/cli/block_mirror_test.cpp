// SPDX-License-Identifier: MIT
// The bench's copies of block rules against the block's own, each through
// one table: a text parameter as the data file check reads it (blockText)
// and as the block reads it (readDialogText), and an input value as the
// format check converts it (portValues) and as the engine feeds it to the
// port (convertSample).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "block/dialog_text.h"
#include "gateway/block_contract.h"
#include "host/engine/signal_conversion.h"
#include "host/preflight/data_file_check.h"
#include "host/preflight/format_check.h"
#include "host/record/host_block.h"

namespace vornalek::preflight {
namespace {

struct TextCase {
    const char* name;
    std::vector<std::uint16_t> units;  // the character array's code units
    std::size_t rows = 1;
};

// A character array of `rows` rows holding the units column by column; a
// double for a case without units and rows 0.
mxArray* charArray(const TextCase& c) {
    if (c.rows == 0) return mxCreateDoubleScalar(1.0);
    const mwSize dims[2] = {c.rows, c.units.size() / c.rows};
    mxArray* a = mxCreateCharArray(2, dims);
    mxChar* chars = mxGetChars(a);
    for (std::size_t i = 0; i < c.units.size(); ++i) chars[i] = c.units[i];
    return a;
}

std::optional<std::string> readByTheBlock(const mxArray* param) {
    host::HostBlock block;
    block.setParams({nullptr, nullptr, nullptr, param});
    char* text = nullptr;
    if (readDialogText(block.simstruct(), FILE_NAME, &text) != DIALOG_TEXT_READ)
        return std::nullopt;
    std::string read(text);
    std::free(text);
    return read;
}

TEST(BlockMirror, TheDataFileCheckReadsATextAsTheBlockDoes) {
    const std::vector<std::uint16_t> euros(1000, 0x20AC);
    const std::vector<TextCase> cases = {
        {"plain", {'r', 'e', 'c', '.', 't', 'x', 't'}},
        {"empty", {}},
        {"zero character", {'a', 0, 'b'}},
        {"two bytes", {'a', 0xE9}},
        {"three bytes", {0x20AC, 'x'}},
        {"surrogate pair", {0xD83D, 0xDE00}},
        {"lone high surrogate", {'a', 0xD83D}},
        {"lone low surrogate", {0xDE00, 'a'}},
        {"reversed pair", {0xDE00, 0xD83D}},
        {"long", euros},
        {"two rows", {'a', 'b', 'c', 'd'}, 2},
        {"not text", {}, 0},
    };
    for (const TextCase& c : cases) {
        mxArray* param = charArray(c);
        EXPECT_EQ(blockText(param), readByTheBlock(param)) << c.name;
        mxDestroyArray(param);
    }
}

// The value convertSample puts in a port of type id `typeId`, as a double.
double fedToThePort(double v, std::int32_t typeId) {
    unsigned char bytes[8] = {};
    EXPECT_TRUE(engine::convertSample(v, typeId, bytes));
    auto as = [&bytes](auto value) {
        std::memcpy(&value, bytes, sizeof value);
        return static_cast<double>(value);
    };
    switch (typeId) {
    case OUTPUT_DOUBLE: return as(double{});
    case OUTPUT_SINGLE: return as(float{});
    case OUTPUT_INT8: return as(std::int8_t{});
    case OUTPUT_UINT8: return as(std::uint8_t{});
    case OUTPUT_INT16: return as(std::int16_t{});
    case OUTPUT_UINT16: return as(std::uint16_t{});
    case OUTPUT_INT32: return as(std::int32_t{});
    case OUTPUT_UINT32: return as(std::uint32_t{});
    default: return as(std::uint8_t{});  // boolean
    }
}

bool sameValue(double a, double b) {
    return (a == b || (std::isnan(a) && std::isnan(b))) && std::signbit(a) == std::signbit(b);
}

TEST(BlockMirror, TheFormatCheckConvertsAValueAsThePortTakesIt) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> inputs = {
        0.0,          -0.0,  0.5,          -0.5,         1.5,     -2.5,         127.5,
        -128.5,       255.5, 32767.5,      -32768.5,     65535.5, 2147483647.5, -2147483648.5,
        4294967295.5, 1e10,  -1e10,        3.4e38,       3.5e38,  1e-46,        -1e-46,
        inf,          -inf,  std::nan(""), -std::nan("")};
    for (std::int32_t typeId = OUTPUT_DOUBLE; typeId <= OUTPUT_BOOLEAN; ++typeId) {
        for (double v : inputs) {
            const double fed = fedToThePort(v, typeId);
            const FormatValues checked = portValues({v}, true, typeId);
            bool found = false;
            for (double c : checked.values) found = found || sameValue(c, fed);
            EXPECT_TRUE(found) << "type id " << typeId << ", input " << v << ", port " << fed;
        }
    }
}

}  // namespace
}  // namespace vornalek::preflight
