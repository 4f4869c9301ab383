// SPDX-License-Identifier: MIT
// Decimal number text: scanning and conversion.
#include "host/literal/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vornalek::cli {
namespace {

// Reading a number is split in two: scanDecimal measures a span by syntax alone, and decimalValue
// converts a span already known to be well formed. parseNumberField handles the sign and the words
// for infinity and NaN itself, then runs both steps on the rest. from_chars reports the same error
// for overflow and underflow, so overflows reads the text again to choose between infinity and
// zero.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Whether a number that from_chars found out of range overflows (rather
// than underflows): its decimal order of magnitude is positive. Out-of-range
// numbers lie hundreds of orders away from zero, so only the sign matters.
// The digit counts are at most the text's length; an exponent beyond that
// length decides alone, so it is read only that far and cannot overflow.
bool overflows(std::string_view number) {
    const auto length = static_cast<long long>(number.size());
    std::size_t i = 0;
    long long leadingFractionZeros = 0;
    long long integerDigits = 0;
    bool seenNonzero = false;
    // Leading zeros are skipped, so "00123" counts 3 integer digits.
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (number[i] != '0') seenNonzero = true;
        if (seenNonzero) ++integerDigits;
    }
    if (i < number.size() && number[i] == '.') {
        // Stops at the first nonzero fraction digit: "0.001" leaves 2 leading zeros. After a
        // nonzero integer part the loop does not run, because that part already fixes the order.
        for (++i; i < number.size() && isDigit(number[i]) && !seenNonzero; ++i) {
            if (number[i] != '0') {
                seenNonzero = true;
            } else {
                ++leadingFractionZeros;
            }
        }
    }
    while (i < number.size() && number[i] != 'e' && number[i] != 'E') ++i;
    long long exponent = 0;
    bool negative = false;
    if (i < number.size()) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
            negative = number[i] == '-';
            ++i;
        }
        for (; i < number.size() && isDigit(number[i]); ++i) {
            exponent = exponent * 10 + (number[i] - '0');
            // In "1e400" the length is 5, so reading stops at 40 and answers true; "1e-400" also
            // stops at 40 and answers false.
            if (exponent > length) return !negative;
        }
    }
    const long long order = integerDigits > 0 ? integerDigits : -leadingFractionZeros;
    return order + (negative ? -exponent : exponent) > 0;
}

}  // namespace

std::size_t scanDecimal(std::string_view text, std::optional<std::size_t>* badExponent) {
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        // A second index looks ahead, so a lone "." leaves i at 0 and the scan reports no number.
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t start = j;
        while (j < text.size() && isDigit(text[j])) ++j;
        // The number then ends before the marker: "1.5e+" returns 3 and sets badExponent to 5.
        // Other paths leave badExponent untouched, so a caller must pass it in empty.
        if (j == start) {
            if (badExponent != nullptr) *badExponent = start;
            return i;
        }
        i = j;
    }
    return i;
}

double decimalValue(std::string_view number) {
    double value = 0.0;
    // from_chars accepts no leading plus, so the sign must already be gone.
    auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                  std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

std::optional<double> parseNumberField(std::string_view field) {
    bool negative = false;
    if (!field.empty() && (field[0] == '+' || field[0] == '-')) {
        negative = field[0] == '-';
        field.remove_prefix(1);
    }
    double magnitude = 0.0;
    if (equalsIgnoringCase(field, "inf") || equalsIgnoringCase(field, "infinity")) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (equalsIgnoringCase(field, "nan")) {
        magnitude = std::numeric_limits<double>::quiet_NaN();
    } else {
        std::optional<std::size_t> badExponent;
        // The scan must reach the end, so "1.5x", "1e" and "--1" are all refused.
        if (field.empty() || scanDecimal(field, &badExponent) != field.size() || badExponent) {
            return std::nullopt;
        }
        magnitude = decimalValue(field);
    }
    // Negating last keeps the sign of zero: "-0" gives negative zero.
    return negative ? -magnitude : magnitude;
}

}  // namespace vornalek::cli
