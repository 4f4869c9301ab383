// SPDX-License-Identifier: MIT
// Decimal numbers of any length: the value read is the one strtod gives,
// also when the digits outnumber what any exponent shift could undo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/literal/number_text.h"

namespace vornalek::cli {
namespace {

// Feeds very long number texts through decimalValue and parseNumberField and demands exactly the
// double that strtod returns. One parameterized test serves each text, once as it stands and, for
// parseNumberField, once more with a minus in front.
struct LongNumber {
    const char* name;
    std::string text;
};

// Prints the name alone, as the text can run to ten million characters.
void PrintTo(const LongNumber& c, std::ostream* os) { *os << c.name; }

class LongDecimal : public ::testing::TestWithParam<LongNumber> {};

TEST_P(LongDecimal, ReadsAsStrtodReadsIt) {
    const std::string& text = GetParam().text;
    const double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(decimalValue(text), expected);
    EXPECT_EQ(parseNumberField(text), expected);
    // 0.0 and -0.0 compare equal, so the sign of a result that underflows to zero is not checked
    // here.
    EXPECT_EQ(parseNumberField("-" + text), -expected);
}

// Ten million zeros.
const std::string kZeros = [] {
    std::string zeros;
    zeros.resize(10000000, '0');
    return zeros;
}();

// The first text is 10^-10000001 times 10^20000000, which overflows to infinity; the second comes
// to 10^(9999700 - 10000001) = 10^-301, an ordinary double.
INSTANTIATE_TEST_SUITE_P(
    Numbers, LongDecimal,
    ::testing::Values(
        LongNumber{"ten million leading zeros, exponent 2e7", "0." + kZeros + "1e20000000"},
        LongNumber{"ten million leading zeros, exponent just short of range",
                   "0." + kZeros + "1e9999700"},
        LongNumber{"ten million integer digits, exponent -2e7", "1" + kZeros + "e-20000000"},
        LongNumber{"ten million integer digits, exponent just short of range",
                   "1" + kZeros + "e-9999700"},
        LongNumber{"ten million integer digits", "1" + kZeros},
        LongNumber{"ten million leading zeros", "0." + kZeros + "1"},
        LongNumber{"exponent of twenty digits", "1e99999999999999999999"},
        LongNumber{"negative exponent of twenty digits", "1e-99999999999999999999"},
        LongNumber{"exponent with leading zeros", "1e" + kZeros + "5"}));

}  // namespace
}  // namespace vornalek::cli
