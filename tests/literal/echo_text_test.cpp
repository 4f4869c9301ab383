// SPDX-License-Identifier: MIT
// Echoes of user input in messages: bytes that would not print escaped,
// the whole cut after a fixed number of characters.
#include <gtest/gtest.h>

#include <string>

#include "host/literal/echo_text.h"

namespace vornalek::cli {
namespace {

// Compares echoText with the exact text expected, at its default limit of 60 characters and at a
// smaller one. The cases sit on both sides of the limit, since an escape turns one byte into four
// characters and must not be split by the cut.
struct EchoCase {
    const char* name;
    std::string text;
    std::string echoed;
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

class Echo : public ::testing::TestWithParam<EchoCase> {};

TEST_P(Echo, IsEscapedAndBounded) { EXPECT_EQ(echoText(GetParam().text), GetParam().echoed); }

// The longest plain text that comes back whole; one more character brings the cut.
const std::string k60(60, 'a');

// The limit applies to the escaped text: 56 letters and an escape make 60 and fit, while 57 would
// make 61, so the whole escape is dropped. The NUL case gives its length because a plain C string
// would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, Echo,
    ::testing::Values(EchoCase{"plain text", "[0 10]", "[0 10]"}, EchoCase{"empty", "", ""},
                      EchoCase{"quotes and backslashes kept", "'a\\b\"", "'a\\b\""},
                      EchoCase{"NUL byte", std::string("a\0b", 3), "a\\x00b"},
                      EchoCase{"control bytes", "\t\n\r\x1b\x7f", "\\x09\\x0a\\x0d\\x1b\\x7f"},
                      EchoCase{"non-ASCII bytes", "caf\xc3\xa9", "caf\\xc3\\xa9"},
                      EchoCase{"sixty characters", k60, k60},
                      EchoCase{"sixty-one characters", k60 + "b", k60 + "..."},
                      EchoCase{"escape that would pass the limit", std::string(57, 'a') + "\x01",
                               std::string(57, 'a') + "..."},
                      EchoCase{"escape that ends at the limit", std::string(56, 'a') + "\x01",
                               std::string(56, 'a') + "\\x01"},
                      EchoCase{"a megabyte", std::string(1 << 20, '\xff'), [] {
                                   std::string fifteen;
                                   // Fifteen escapes of four characters fill the 60 exactly.
                                   for (int i = 0; i < 15; ++i) fifteen += "\\xff";
                                   return fifteen + "...";
                               }()}));

// The dots come on top of the limit and appear only when something was cut.
TEST(Echo, TakesAnotherLimit) {
    EXPECT_EQ(echoText("abcdef", 4), "abcd...");
    EXPECT_EQ(echoText("abcd", 4), "abcd");
}

}  // namespace
}  // namespace vornalek::cli
