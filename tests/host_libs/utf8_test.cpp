// SPDX-License-Identifier: MIT
// The host side's UTF-8 decoder, which libmx's host text and the literal
// lexer share: which byte sequences are one character, and which none.
#include <gtest/gtest.h>

#include <string_view>

#include "host/common/utf8.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string_view bytes;
    std::size_t length;  // 0: no valid sequence at the head
    char32_t cp;         // the code point when length > 0
};

class Utf8Decoder : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoder, ReadsTheSequenceAtTheHead) {
    const Utf8Case& c = GetParam();
    char32_t cp = 0x2A;  // left as it is when there is no character
    EXPECT_EQ(vornalek::decodeUtf8(c.bytes, &cp), c.length);
    EXPECT_EQ(cp, c.length > 0 ? c.cp : char32_t{0x2A});
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decoder,
    testing::Values(
        Utf8Case{"Nul", "\0x"sv, 1, 0}, Utf8Case{"Ascii", "ab", 1, 'a'},
        Utf8Case{"LastAscii", "\x7f", 1, 0x7F}, Utf8Case{"FirstTwoByte", "\xc2\x80", 2, 0x80},
        Utf8Case{"TwoBytes", "\xc3\xa9z", 2, 0xE9}, Utf8Case{"LastTwoByte", "\xdf\xbf", 2, 0x7FF},
        Utf8Case{"FirstThreeByte", "\xe0\xa0\x80", 3, 0x800},
        Utf8Case{"ThreeBytes", "\xe2\x82\xac", 3, 0x20AC},
        Utf8Case{"BeforeSurrogates", "\xed\x9f\xbf", 3, 0xD7FF},
        Utf8Case{"AfterSurrogates", "\xee\x80\x80", 3, 0xE000},
        Utf8Case{"LastThreeByte", "\xef\xbf\xbf", 3, 0xFFFF},
        Utf8Case{"FirstFourByte", "\xf0\x90\x80\x80", 4, 0x10000},
        Utf8Case{"FourBytes", "\xf0\x9f\x98\x80", 4, 0x1F600},
        Utf8Case{"LastScalar", "\xf4\x8f\xbf\xbf", 4, 0x10FFFF},
        // No character: each of these is refused by both readers.
        Utf8Case{"Empty", "", 0, 0}, Utf8Case{"StrayContinuation", "\x80", 0, 0},
        Utf8Case{"OverlongC0", "\xc0\xaf", 0, 0}, Utf8Case{"OverlongC1", "\xc1\xbf", 0, 0},
        Utf8Case{"OverlongThreeByte", "\xe0\x9f\xbf", 0, 0},
        Utf8Case{"OverlongFourByte", "\xf0\x8f\xbf\xbf", 0, 0},
        Utf8Case{"Surrogate", "\xed\xa0\x80", 0, 0},
        Utf8Case{"LastSurrogate", "\xed\xbf\xbf", 0, 0},
        Utf8Case{"BeyondLastScalar", "\xf4\x90\x80\x80", 0, 0},
        Utf8Case{"LeadF5", "\xf5\x80\x80\x80", 0, 0}, Utf8Case{"LeadFF", "\xff", 0, 0},
        Utf8Case{"ContinuationMissing", "\xc3z", 0, 0},
        Utf8Case{"TerminatorForContinuation", "\xe2\x82\0"sv, 0, 0},
        Utf8Case{"CutShort", "\xe2\x82", 0, 0},
        // The end of the text counts, not the bytes that follow it in memory.
        Utf8Case{"CutByTheView", std::string_view("\xc3\xa9", 1), 0, 0}),
    [](const testing::TestParamInfo<Utf8Case>& p) { return p.param.name; });

}  // namespace
