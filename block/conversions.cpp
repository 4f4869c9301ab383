// The table of conversions, and the look-up of a letter in it.
// SPDX-License-Identifier: MIT
#include "block/conversions.h"

#include "block/text_room.h"

namespace {

// One row per letter. # with d i u c and 0 or a precision with c are left
// undefined by C, so those flags are not accepted. The block's own floating
// text has no # (the point kept, and %g's zeros); a A are the C library's.
constexpr ConversionRule CONVERSIONS[] = {
    // letter, floating, signed, base, upper, flags, precision, lengths, text, own flags,
    // what # adds before the digits (a prefix, a leading zero)
    {'d', false, true, 10, false, "-+ 0", true, LENGTHS_INTEGER, TEXT_SIGNED, "-+ 0", "", false},
    {'i', false, true, 10, false, "-+ 0", true, LENGTHS_INTEGER, TEXT_SIGNED, "-+ 0", "", false},
    {'u', false, false, 10, false, "-+ 0", true, LENGTHS_INTEGER, TEXT_UNSIGNED, "-+ 0", "", false},
    {'o', false, false, 8, false, "-+ #0", true, LENGTHS_INTEGER, TEXT_UNSIGNED, "-+ #0", "", true},
    {'x', false, false, 16, false, "-+ #0", true, LENGTHS_INTEGER, TEXT_UNSIGNED, "-+ #0", "0x",
     false},
    {'X', false, false, 16, true, "-+ #0", true, LENGTHS_INTEGER, TEXT_UNSIGNED, "-+ #0", "0X",
     false},
    {'c', false, false, 10, false, "-+ ", false, LENGTHS_NONE, TEXT_CHARACTER, "-+ ", "", false},
    {'e', true, true, 10, false, "-+ #0", true, LENGTHS_FLOATING, TEXT_EXPONENT, "-+ 0", "", false},
    {'E', true, true, 10, true, "-+ #0", true, LENGTHS_FLOATING, TEXT_EXPONENT, "-+ 0", "", false},
    {'f', true, true, 10, false, "-+ #0", true, LENGTHS_FLOATING, TEXT_FIXED, "-+ 0", "", false},
    {'F', true, true, 10, true, "-+ #0", true, LENGTHS_FLOATING, TEXT_FIXED, "-+ 0", "", false},
    {'g', true, true, 10, false, "-+ #0", true, LENGTHS_FLOATING, TEXT_GENERAL, "-+ 0", "", false},
    {'G', true, true, 10, true, "-+ #0", true, LENGTHS_FLOATING, TEXT_GENERAL, "-+ 0", "", false},
    {'a', true, true, 16, false, "-+ #0", true, LENGTHS_FLOATING, TEXT_C_LIBRARY, "", "", false},
    {'A', true, true, 16, true, "-+ #0", true, LENGTHS_FLOATING, TEXT_C_LIBRARY, "", "", false},
};

// The smallest base of the integer conversions, which has the most digits.
constexpr unsigned smallestIntegerBase() {
    unsigned base = 10;
    for (const ConversionRule& rule : CONVERSIONS) {
        if (!rule.floating && rule.base < base) base = rule.base;
    }
    return base;
}
static_assert(1 + textDigits(UINT64_MAX, smallestIntegerBase()) <= INTEGER_TEXT_MAX,
              "INTEGER_TEXT_MAX holds the digits of every integer conversion");

}  // namespace

const ConversionRule* conversionRule(char letter) {
    for (const ConversionRule& rule : CONVERSIONS) {
        if (rule.letter == letter) return &rule;
    }
    return nullptr;
}

size_t conversionCount() { return sizeof CONVERSIONS / sizeof CONVERSIONS[0]; }

const ConversionRule* conversionRuleAt(size_t index) {
    return index < conversionCount() ? &CONVERSIONS[index] : nullptr;
}
