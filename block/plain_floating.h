// SPDX-License-Identifier: MIT
// The text of the row loop of plain floating values (LOOP_FLOATING): e E g
// G with no width. What the conversion asks for is read once per loop into
// a shape, which stays in registers across the values; each value whose
// digits the quick ways give is then laid out inline from them, and every
// other value (0, inf, nan, and those the quick ways cannot be sure of)
// goes through valueText, whose text this is for every value.
#ifndef VORNALEK_PLAIN_FLOATING_H
#define VORNALEK_PLAIN_FLOATING_H

#include <cmath>
#include <cstdint>
#include <cstring>

#include "block/argument_text.h"
#include "block/format_plan.h"
#include "block/significant_text.h"
#include "block/value_text.h"

// What a plan of LOOP_FLOATING asks of each value's text.
struct FloatingShape {
    int count;     // significant digits
    bool general;  // g G, else e E
    char letter;   // of the exponent: e or E
    char plus;     // before a value that is not negative: '+', ' ' or none (0)
};

inline FloatingShape floatingShape(const FormatPlan* plan) {
    const NumberConversion* c = &plan->conversion;
    FloatingShape shape = {};
    shape.general = plan->text == TEXT_GENERAL;
    shape.count =
        shape.general ? generalDigitsCount(c->precision) : exponentDigitsCount(c->precision);
    shape.letter = c->rule->upper ? 'E' : 'e';
    char head[1] = {'\0'};
    shape.plus = plusSign(c, head) > 0 ? head[0] : '\0';
    return shape;
}

// The text of the element at `element`, of type T (double or float), as
// valueText makes it under the plan whose shape this is, into `out` (room
// for VALUE_TEXT_MAX bytes). Returns its length, or -1 as valueText does.
template <typename T>
[[gnu::always_inline]] inline int plainFloatingText(const FormatPlan* plan, FloatingShape shape,
                                                    const unsigned char* element, char* out) {
    T stored;
    std::memcpy(&stored, element, sizeof stored);
    const double value = static_cast<double>(stored);
    const double magnitude = std::fabs(value);
    uint64_t n = 0;
    int x = 0;
    if (!(magnitude > 0 && significantInteger(magnitude, shape.count, &n, &x))) {
        return valueText(plan, element, out);
    }
    char* body = out;
    if (std::signbit(value)) {
        *body++ = '-';
    } else if (shape.plus != 0) {
        *body++ = shape.plus;
    }
    const size_t n0 = static_cast<size_t>(body - out);
    return static_cast<int>(n0 + (shape.general
                                      ? generalDigitsText(n, shape.count, x, shape.letter, body)
                                      : exponentDigitsText(n, shape.count, x, shape.letter, body)));
}

#endif
