// SPDX-License-Identifier: MIT
// Prints a table of printf conversions into a file opened as a text stream,
// as the block writes its data file: one line per format and value, the
// format in brackets, then what fprintf made of the value. Built for Linux
// and for 32-bit Windows; the two files must hold the same text.
//
// Not in the table: a NaN with its sign bit set, which glibc prints as -nan
// and mingw-w64's printf as nan.
#include <climits>
#include <cstdio>
#include <limits>

namespace {

const char* const kDoubleFormats[] = {
    "%g", "%.17g", "%e",  "%.3e", "%.0e",  "%E",     "%f",      "%.0f", "%.10f", "%a",   "%A",
    "%G", "%+g",   "% g", "%#g",  "%-8g|", "%10.4f", "%012.3e", "%.3g", "v=%g;", "%%%g",
};

const double kInf = std::numeric_limits<double>::infinity();

const double kDoubles[] = {
    0.0,
    -0.0,
    0.1,
    0.5,
    1.5,
    2.5,
    1.0 / 3,
    123456789.0,
    1e21,
    1e22,
    1e100,
    1e300,
    1e-300,
    5e-324,
    2.2250738585072014e-308,
    static_cast<double>(0.1f),
    -1.25,
    kInf,
    -kInf,
    std::numeric_limits<double>::quiet_NaN(),
};

const char* const kIntFormats[] = {
    "%d",   "%i",    "%u",   "%x",   "%X",   "%o",  "%#x", "%#o", "%+d",  "% d",
    "%05d", "%-5d|", "%.3d", "%hhd", "%hhu", "%hd", "%hu", "%d,", "[%x]",
};

const int kInts[] = {0, 1, -1, -3, -5, 65, 127, 128, 250, 255, 65535, -32768, INT_MAX, INT_MIN};

const char* const kLongLongFormats[] = {"%lld", "%llu", "%llx"};

const long long kLongLongs[] = {0, -5, LLONG_MAX, LLONG_MIN};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: printf_probe OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "printf_probe: cannot open %s\n", argv[1]);
        return 1;
    }
    for (const char* format : kDoubleFormats) {
        for (double value : kDoubles) {
            std::fprintf(out, "[%s] ", format);
            std::fprintf(out, format, value);
            std::fprintf(out, "\n");
        }
    }
    for (const char* format : kIntFormats) {
        for (int value : kInts) {
            std::fprintf(out, "[%s] ", format);
            std::fprintf(out, format, value);
            std::fprintf(out, "\n");
        }
    }
    for (const char* format : kLongLongFormats) {
        for (long long value : kLongLongs) {
            std::fprintf(out, "[%s] ", format);
            std::fprintf(out, format, value);
            std::fprintf(out, "\n");
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
