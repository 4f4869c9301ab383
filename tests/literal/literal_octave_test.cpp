// SPDX-License-Identifier: MIT
// Arithmetic literals against Octave, which evaluates the same dialog
// language: each expression of the table is evaluated by `octave` and by
// the literal parser, and the sizes, complexity and every bit of every
// element must agree.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/literal/literal.h"
#include "support/files.h"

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
};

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
std::vector<std::string> octaveLines(const test::TempDir& dir) {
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
    for (const std::string& e : kExpressions) script += "show(" + e + ");\n";
    test::writeFile(dir.file("table.m"), script);
    const std::string command = "cd '" + dir.path().string() +
                                "' && octave --no-gui --no-window-system --quiet --norc table.m "
                                ">out.txt 2>err.txt </dev/null";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "octave failed: " << test::readFile(dir.file("err.txt")).value_or("");
        return {};
    }
    std::istringstream out(test::readFile(dir.file("out.txt")).value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
}

TEST(LiteralArithmetic, AgreesWithOctaveToTheBit) {
    const test::TempDir dir;
    const std::vector<std::string> expected = octaveLines(dir);
    ASSERT_EQ(expected.size(), kExpressions.size());
    for (std::size_t i = 0; i < kExpressions.size(); ++i) {
        ArrayPtr a = parseLiteral(kExpressions[i]);
        EXPECT_EQ(describeBits(a.get()), expected[i]) << kExpressions[i];
    }
}

}  // namespace
}  // namespace vornalek::cli
