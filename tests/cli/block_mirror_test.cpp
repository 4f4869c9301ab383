// SPDX-License-Identifier: MIT
// The bench's copies of block rules against the block's own, each through
// one table: a text parameter as the data file check reads it (blockText)
// and as the block reads it (readDialogText), and an input value as the
// format check converts it (portValues) and as the engine feeds it to the
// port (convertSample); an OUTPUT_TYPE array as the host reads its type
// id (outputTypeOf) and as the block does (outputTypeId); and a second
// right-hand argument as the call command takes it for a handshake
// (carriesHandshake) and as the module does (handshakeSimStruct).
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
#include "block/parameter_values.h"
#include "gateway/block_contract.h"
#include "gateway/handshake.h"
#include "host/cli/handshake_form.h"
#include "host/common/dialog_params.h"
#include "host/engine/signal_conversion.h"
#include "host/preflight/data_file_check.h"
#include "host/preflight/format_check.h"
#include "host/record/host_block.h"

namespace vornalek::preflight {
namespace {

// Puts each input through two implementations of one rule and expects the same answer from both,
// so a test fails when either side changes alone and no expected result is written down here. The
// tests walk tables of cases, building an array or taking a number and handing it to both sides.
// Where the block's side reads a parameter, a fresh host::HostBlock gets the array at that
// parameter's position and its simstruct is passed on. Arrays belong to the tests, which destroy
// them after both sides have read them.
struct TextCase {
    const char* name;
    std::vector<std::uint16_t> units;  // the character array's code units
    // Must divide the number of units, or the copy in charArray runs past the array. The units a,
    // b, c, d in 2 rows make the rows "ac" and "bd".
    std::size_t rows = 1;
};

// A character array of `rows` rows holding the units column by column; a
// double for a case without units and rows 0.
mxArray* charArray(const TextCase& c) {
    // Has to come before the division by rows below.
    if (c.rows == 0) return mxCreateDoubleScalar(1.0);
    const mwSize dims[2] = {c.rows, c.units.size() / c.rows};
    mxArray* a = mxCreateCharArray(2, dims);
    mxChar* chars = mxGetChars(a);
    for (std::size_t i = 0; i < c.units.size(); ++i) chars[i] = c.units[i];
    return a;
}

std::optional<std::string> readByTheBlock(const mxArray* param) {
    host::HostBlock block;
    // The array goes fourth, the position that FILE_NAME must index.
    block.setParams({nullptr, nullptr, nullptr, param});
    char* text = nullptr;
    if (readDialogText(block.simstruct(), FILE_NAME, &text) != DIALOG_TEXT_READ)
        return std::nullopt;
    // The copy ends at the first zero byte, so nothing after a zero character could show up in the
    // comparison.
    std::string read(text);
    std::free(text);
    return read;
}

TEST(BlockMirror, TheDataFileCheckReadsATextAsTheBlockDoes) {
    // Each 0x20AC takes three bytes in UTF-8, so 1000 units become 3000 bytes of text.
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
    // ASSERT_TRUE cannot stand here, as it returns no value; after a failed conversion the
    // function goes on with whatever the buffer holds.
    EXPECT_TRUE(engine::convertSample(v, typeId, bytes));
    // The argument only picks the type. memcpy takes that type's size from the start of the
    // buffer, and every type used here converts to double exactly.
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
    // The sign test is needed because 0.0 == -0.0 holds; it also tells NaNs of opposite sign
    // apart.
    return (a == b || (std::isnan(a) && std::isnan(b))) && std::signbit(a) == std::signbit(b);
}

TEST(BlockMirror, TheFormatCheckConvertsAValueAsThePortTakesIt) {
    const double inf = std::numeric_limits<double>::infinity();
    // Halves lie just past the integer ranges, such as 127.5 and -128.5 for int8. For single,
    // 3.4e38 still fits and 3.5e38 does not, while 1e-46 is too small and rounds to zero.
    const std::vector<double> inputs = {
        0.0,          -0.0,  0.5,          -0.5,         1.5,     -2.5,         127.5,
        -128.5,       255.5, 32767.5,      -32768.5,     65535.5, 2147483647.5, -2147483648.5,
        4294967295.5, 1e10,  -1e10,        3.4e38,       3.5e38,  1e-46,        -1e-46,
        inf,          -inf,  std::nan(""), -std::nan("")};
    // Relies on the type ids being consecutive from OUTPUT_DOUBLE to OUTPUT_BOOLEAN.
    for (std::int32_t typeId = OUTPUT_DOUBLE; typeId <= OUTPUT_BOOLEAN; ++typeId) {
        for (double v : inputs) {
            const double fed = fedToThePort(v, typeId);
            const FormatValues checked = portValues({v}, true, typeId);
            bool found = false;
            // portValues can give several values for one input; the port's value has to be among
            // them, and extra ones do not fail the test.
            for (double c : checked.values) found = found || sameValue(c, fed);
            EXPECT_TRUE(found) << "type id " << typeId << ", input " << v << ", port " << fed;
        }
    }
}

// A real double m-by-n array of `values` in column order.
mxArray* doubles(mwSize m, mwSize n, const std::vector<double>& values) {
    mxArray* a = mxCreateDoubleMatrix(m, n, mxREAL);
    // There must be no more than m * n values; elements without one stay zero.
    for (std::size_t i = 0; i < values.size(); ++i) mxGetPr(a)[i] = values[i];
    return a;
}

struct ArrayCase {
    const char* name;
    mxArray* array;  // owned by the test
};

TEST(BlockMirror, TheHostReadsTheOutputTypeAsTheBlockDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<ArrayCase> cases;
    // Many values sit on either side of a fraction of .7, such as 0.69 and 0.7, or of -0.3 below
    // zero; others lie near the ends of the 32-bit integer range.
    for (double v :
         {-1.0, -0.31, -0.3,        -0.29,         0.0,          0.69,          0.7,
          1.0,  1.7,   2.69,        2.7,           8.7,          9.69,          9.7,
          10.0, 1e10,  -1e10,       2147483648.69, 2147483648.7, -2147483647.3, -2147483647.31,
          inf,  -inf,  std::nan("")}) {
        cases.push_back({"scalar", mxCreateDoubleScalar(v)});
    }
    cases.push_back({"row [2 7]", doubles(1, 2, {2.0, 7.0})});
    cases.push_back({"empty", mxCreateDoubleMatrix(0, 0, mxREAL)});
    cases.push_back({"complex", mxCreateDoubleMatrix(1, 1, mxCOMPLEX)});
    cases.push_back({"sparse", mxCreateSparse(1, 1, 1, mxREAL)});
    // This array and the single one hold zero, so their class is what sets them apart from the
    // scalar 0.0 above.
    cases.push_back({"int8", mxCreateNumericMatrix(1, 1, mxINT8_CLASS, mxREAL)});
    cases.push_back({"single", mxCreateNumericMatrix(1, 1, mxSINGLE_CLASS, mxREAL)});
    cases.push_back({"logical", mxCreateLogicalScalar(true)});
    cases.push_back({"text", mxCreateString("1")});
    for (const ArrayCase& c : cases) {
        host::HostBlock block;
        block.setParams({nullptr, nullptr, nullptr, nullptr, nullptr, c.array});
        // Serves the failure message only; the size test keeps the empty array from being read.
        const double shown =
            mxIsDouble(c.array) && mxGetNumberOfElements(c.array) > 0 ? mxGetPr(c.array)[0] : 0.0;
        EXPECT_EQ(outputTypeOf(c.array), outputTypeId(block.simstruct())) << c.name << " " << shown;
        mxDestroyArray(c.array);
    }
}

TEST(BlockMirror, TheCallCommandTakesAHandshakeAsTheModuleDoes) {
    const double version = SIMSTRUCT_VERSION_LEVEL2;
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<ArrayCase> cases;
    // 18446744073709551616 is 2^64, one more than 64 bits can hold, and 18446744073709549568 is
    // the largest double below it. 0.99 drops to 0 when truncated, 1.0 does not. The test never
    // follows these addresses.
    for (double address : {4096.0, 1.0, 0.99, 0.0, -1.0, 1.5, 18446744073709549568.0,
                           18446744073709551616.0, inf, std::nan("")}) {
        cases.push_back({"address", doubles(2, 1, {address, version})});
    }
    // The address stays at 4096, so the version alone decides.
    for (double v : {version - 1, version + 0.5, -version, 0.0}) {
        cases.push_back({"version", doubles(2, 1, {4096.0, v})});
    }
    cases.push_back({"row", doubles(1, 2, {4096.0, version})});
    // Starts with a pair that a 2-by-1 array would carry, so the shape is what differs.
    cases.push_back({"two columns", doubles(2, 2, {4096.0, version, 1.0, 2.0})});
    cases.push_back({"three rows", doubles(3, 1, {4096.0, version, 1.0})});
    // Has the right row count but no element to read.
    cases.push_back({"two rows, no column", mxCreateDoubleMatrix(2, 0, mxREAL)});
    mxArray* complexCase = mxCreateDoubleMatrix(2, 1, mxCOMPLEX);
    // The real part holds the same address and version as the cases above, leaving complexity as
    // the difference.
    mxGetPr(complexCase)[0] = 4096.0;
    mxGetPr(complexCase)[1] = version;
    cases.push_back({"complex", complexCase});
    cases.push_back({"sparse", mxCreateSparse(2, 1, 2, mxREAL)});
    cases.push_back({"int32", mxCreateNumericMatrix(2, 1, mxINT32_CLASS, mxREAL)});
    cases.push_back({"text", mxCreateString("ab")});
    for (const ArrayCase& c : cases) {
        // The sparse case passes this guard too; it was made with room for two nonzeros, so pr[1]
        // stays within its storage.
        const double* pr =
            mxIsDouble(c.array) && mxGetNumberOfElements(c.array) >= 2 ? mxGetPr(c.array) : nullptr;
        EXPECT_EQ(cli::carriesHandshake(c.array), handshakeSimStruct(c.array) != nullptr)
            << c.name
            << (pr ? " [" + std::to_string(pr[0]) + "; " + std::to_string(pr[1]) + "]"
                   : std::string());
        mxDestroyArray(c.array);
    }
}

}  // namespace
}  // namespace vornalek::preflight
