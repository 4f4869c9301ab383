// SPDX-License-Identifier: MIT
// Printing sizes vectors and left-hand slots.
#include "host/cli/output.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "host/literal/describe_array.h"

namespace vornalek::cli {

namespace {

// Both printers write a real, full double array one element per line in storage order, so an empty
// one prints nothing, and hand other arrays to describeArray. Sizes show whole numbers as
// integers, slots always use %.17g. A separate check compares a path with standard output.
bool isRealDouble(const mxArray* a) { return mxIsDouble(a) && !mxIsComplex(a) && !mxIsSparse(a); }

std::string format17g(double v) {
    // The longest result, such as -2.2250738585072014e-308, takes 24 characters plus the
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string formatInteger(double v) {
    // Whole numbers of magnitude below 2^63 convert exactly and in range.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9223372036854775808.0) {
        // 1e17 prints as 100000000000000000, where %.17g would give 1e+17; negative zero loses its
        // sign.
        return std::to_string(static_cast<std::int64_t>(v));
    }
    return format17g(v);
}

}  // namespace

void printSizes(std::ostream& out, const mxArray* sizes) {
    if (!isRealDouble(sizes)) {
        out << describeArray(sizes) << '\n';
        return;
    }
    const double* values = mxGetPr(sizes);
    const std::size_t n = mxGetNumberOfElements(sizes);
    for (std::size_t i = 0; i < n; ++i) out << formatInteger(values[i]) << '\n';
}

void printSlot(std::ostream& out, const mxArray* a) {
    if (!isRealDouble(a)) {
        out << describeArray(a) << '\n';
        return;
    }
    const double* values = mxGetPr(a);
    const std::size_t n = mxGetNumberOfElements(a);
    for (std::size_t i = 0; i < n; ++i) out << format17g(values[i]) << '\n';
}

bool isStandardOutput(const std::string& path) {
#if defined(_WIN32)
    (void)path;
    return false;
#else
    struct stat file {};
    struct stat out {};
    if (path.empty() || stat(path.c_str(), &file) != 0 || fstat(1, &out) != 0) return false;
    // Device and inode together identify a file, so a symbolic link to the redirected output
    // matches too.
    return file.st_dev == out.st_dev && file.st_ino == out.st_ino;
#endif
}

}  // namespace vornalek::cli
