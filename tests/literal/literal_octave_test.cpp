// SPDX-License-Identifier: MIT
// Arithmetic literals against Octave, which evaluates the same dialog
// language: each expression is evaluated by `octave` and by the literal
// parser, and the sizes, complexity and every bit of every element must
// agree. The expressions are a table of cases, every power of a set of
// bases to a set of exponents, and ranges whose limit lies on or near an
// element, drawn from a seeded generator.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/literal/literal.h"
#include "support/files.h"
#include "support/process.h"

namespace vornalek::cli {
namespace {

const std::vector<std::string> kExpressions = {
    // operators and precedence
    "1/1000",
    "2*pi",
    "-1e-3*5",
    "2^10",
    "(1+2)*3",
    "-2^2",
    "2^-2",
    "2^3^2",
    "2^-2^2",
    "-2^-2",
    "3-2-1",
    "2/2/2",
    "2*3^2",
    "-(1+2)*3",
    "+-+1",
    "- -2",
    ".5*.5",
    "2.^3",
    "6./4",
    "3.*2",
    "1/3",
    "2/3*3",
    "0.1+0.2",
    "0.1*3",
    "1-0.9",
    "2^0.5",
    "10^-3",
    "pi/2",
    "eps",
    "1+eps",
    "1/0",
    "-1/0",
    "0/0",
    "1e308*10",
    "(-8)^(1/3)",
    "(-2)^2",
    "(-2)^0.5",
    // complex numbers
    "1+2i",
    "(1+2i)*(3-4i)",
    "(1+2i)/(3-4i)",
    "1/(1+1i)",
    "(1+2i)*(1-2i)",
    "2i*2i",
    "-2i",
    "2*(1+1i)",
    "(1+1i)/2",
    "1i^2",
    "(1+1i)^3",
    "(1+2i)^-2",
    "2^(1i)",
    "(1i)^(1i)",
    "(1+1i)^0.5",
    "(-1)^(1+1i)",
    // a negative base to a huge or non-finite exponent is complex
    "(-1)^2147483648",
    "(-2)^Inf",
    "(-2)^-Inf",
    "(-0.5)^Inf",
    "(-2)^NaN",
    "(-1)^(2^53)",
    "(-Inf)^0.5",
    // blanks in brackets
    "[1 -2 +3]",
    "[1 - 2 + 3]",
    "[2 *3 -1]",
    "[1 (2 -3)]",
    "[1 -2*3]",
    "[0 1/3 2/3]",
    "[2^-1 -2^2]",
    "[1+2i -3i]",
    // ranges
    "1:5",
    "[0:0.1:1]",
    "[0:0.1:0.3]",
    "[1:0.2:2]",
    "[-1:0.3:1]",
    "[0:1/3:1]",
    "[10:-0.7:1]",
    "[0:0.1:0.30000000000000004]",
    "[1e-3:1e-3:1e-2]",
    "[0.1:0.1:0.5]",
    "[0:pi/4:2*pi]",
    "[5:1]",
    "[1:1]",
    "[1:0.5:1]",
    "[0:0.7:2.1]",
    "[1:3; 4:6]",
    "[0, 3:-1:1]",
    "[1:0; 1:0]",
    "[-0.5:0.25:0.5]",
    "[0:0.05:0.2]",
    "[3:-0.1:2.5]",
    "[0:0.3:6]",
    // the first element is the base, the last one rounded when base and
    // increment are whole numbers
    "-0:1",
    "[-0:1]",
    "-0:0",
    "[1, -0:2]",
    "-1:1:-1e-17",
    "-10:2:-eps",
    "0:1:3-4*eps",
    "0:0.1:0.1-1e-17",
    "-9e18:3e18:-0.5",
    "-1e19:5e18:-0.5",
    "2^63:-2^62:0.5",
    "-2^63:2^62:-0.5",
    "2^63+2048:-2^62-1024:0.5",
    "1e308:1e308:1.5e308",
    // numbers and ranges together in brackets
    "[1:3, 5, 7:8; 1 2:6]",
    "[1i, 1:2; 3:5]",
    "[1:0 5; 1:0; 6]",
};

// Every base to every exponent: whole exponents at the ends of an int, and
// beyond them, with real and complex bases.
std::vector<std::string> powerExpressions() {
    const char* bases[] = {"-2", "-1",  "-0.5",   "-0",      "0",    "0.5", "1",  "2",
                           "1i", "-1i", "(1+1i)", "(-1-2i)", "-Inf", "Inf", "NaN"};
    const char* exponents[] = {
        "0",           "1",          "-1",         "2",          "0.5",         "-0.5",
        "(1/3)",       "2147483646", "2147483647", "2147483648", "-2147483647", "-2147483648",
        "-2147483649", "(2^40)",     "(2^53)",     "1e300",      "Inf",         "-Inf",
        "NaN",         "1i",         "(2+1i)"};
    std::vector<std::string> out;
    for (const char* b : bases) {
        for (const char* e : exponents) out.push_back(std::string("(") + b + ")^" + e);
    }
    return out;
}

// Every operator between NaNs of either sign and other numbers: the sign
// of the NaN that comes out is the one Octave gives.
std::vector<std::string> nanExpressions() {
    const char* operands[] = {"NaN", "-NaN", "(-NaN)", "1", "-1", "Inf", "(1+1i)", "(NaN+1i)"};
    const char* operators[] = {"+", "-", "*", "/", "^", ".*", "./"};
    std::vector<std::string> out;
    for (const char* a : operands) {
        for (const char* b : operands) {
            if (std::strstr(a, "NaN") == nullptr && std::strstr(b, "NaN") == nullptr) continue;
            for (const char* op : operators) out.push_back(std::string(a) + " " + op + " " + b);
        }
    }
    return out;
}

std::string exactText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Ranges base:increment:limit of small decimal bounds whose limit is an
// element as computed, or a few units in the last place, a tiny absolute
// amount or a few eps relative away from one. The bounds are written with
// 17 digits, which both read back exactly.
std::vector<std::string> nearGridRanges(std::size_t count) {
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    std::mt19937_64 random(18);
    // One draw per statement, so that the sequence is the same whatever
    // the compiler's order of evaluation.
    auto pick = [&](std::uint64_t n) { return random() % n; };
    auto sign = [&] { return pick(2) == 0 ? 1.0 : -1.0; };
    const double steps[] = {0.1, 0.2, 0.25, 1.0 / 3, 0.7, 1, 2, 3, 0.01, 1e-3, 5, 0.3, 0.05};
    const double tiny[] = {1e-17, kEps, 1e-15, 1e-300};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        double base = -0.0;
        if (pick(8) != 0) {
            base = static_cast<double>(pick(61)) - 30;
            if (pick(2) == 0) base /= 10;
        }
        double step = steps[pick(std::size(steps))];
        if (pick(3) == 0) step = -step;
        const double k = static_cast<double>(pick(31));
        double limit = base + k * step;
        switch (pick(4)) {
        case 0: break;
        case 1: {
            const double toward = sign() * std::numeric_limits<double>::infinity();
            for (std::uint64_t n = 1 + pick(6); n > 0; --n) limit = std::nextafter(limit, toward);
            break;
        }
        case 2: {
            const double amount = tiny[pick(std::size(tiny))];
            limit += sign() * amount;
            break;
        }
        default: {
            const double units = static_cast<double>(1 + pick(8));
            limit *= 1 + sign() * units * kEps;
        }
        }
        out.push_back(exactText(base) + ":" + exactText(step) + ":" + exactText(limit));
    }
    return out;
}

// "rows columns complex re... [im...]", each element by its bits.
std::string describeBits(const mxArray* a) {
    std::string out = std::to_string(mxGetM(a)) + " " + std::to_string(mxGetN(a)) + " " +
                      (mxIsComplex(a) ? "1" : "0");
    auto part = [&](const double* values) {
        for (std::size_t i = 0; i < mxGetNumberOfElements(a); ++i) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &values[i], sizeof bits);
            char text[20];
            std::snprintf(text, sizeof text, " %016" PRIx64, bits);
            out += text;
        }
    };
    part(mxGetPr(a));
    if (mxIsComplex(a)) part(mxGetPi(a));
    return out;
}

// Octave's line for each expression, in the same form.
std::vector<std::string> octaveLines(const test::TempDir& dir,
                                     const std::vector<std::string>& expressions) {
    std::string script =
        "1;\n"
        "function show(x)\n"
        "  printf('%d %d %d', rows(x), columns(x), iscomplex(x));\n"
        "  r = real(x(:));\n"
        "  for k = 1:numel(r) printf(' %s', num2hex(r(k))); end\n"
        "  if iscomplex(x)\n"
        "    m = imag(x(:));\n"
        "    for k = 1:numel(m) printf(' %s', num2hex(m(k))); end\n"
        "  end\n"
        "  printf('\\n');\n"
        "end\n";
    for (const std::string& e : expressions) script += "show(" + e + ");\n";
    test::writeFile(dir.file("table.m"), script);
    const test::ProgramOutcome o =
        test::runProgram(dir.path(), "octave", {},
                         {"--no-gui", "--no-window-system", "--quiet", "--norc", "table.m"});
    if (!o.exited || o.status != 0) {
        ADD_FAILURE() << "octave failed: " << o.err;
        return {};
    }
    std::istringstream out(o.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
}

void expectAgreement(const std::vector<std::string>& expressions) {
    const test::TempDir dir;
    const std::vector<std::string> expected = octaveLines(dir, expressions);
    ASSERT_EQ(expected.size(), expressions.size());
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        ArrayPtr a = parseLiteral(expressions[i]);
        EXPECT_EQ(describeBits(a.get()), expected[i]) << expressions[i];
    }
}

TEST(LiteralArithmetic, AgreesWithOctaveToTheBit) { expectAgreement(kExpressions); }

TEST(LiteralArithmetic, PowersAgreeWithOctave) { expectAgreement(powerExpressions()); }

TEST(LiteralArithmetic, NaNsAgreeWithOctaveInTheirSign) { expectAgreement(nanExpressions()); }

TEST(LiteralRanges, NearGridRangesAgreeWithOctave) { expectAgreement(nearGridRanges(2000)); }

}  // namespace
}  // namespace vornalek::cli
