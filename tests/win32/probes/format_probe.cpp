// SPDX-License-Identifier: MIT
// Prints the text of a few hundred seeded (format, type, value) cases, one
// line per case: the format in brackets, the output type, the element's
// bytes, then the value's text with bytes outside printable ASCII written
// as \xHH. Mode "block" gives the block's own text (its format plan and
// value text), mode "printf" the C library's snprintf of the same argument.
// Built for Linux and for 32-bit Windows: the Windows "block" file must
// hold the Linux "printf" text.
//
// Left out, as they differ by platform by design: l on integer conversions
// (long has 32 bits on Windows), and a A and # on floating conversions,
// which go to the platform's printf. Values are made from bits and exact
// binary fractions only, never read from decimal text.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "block/format_plan.h"
#include "block/number_format.h"
#include "block/recorder.h"
#include "block/value_text.h"
#include "support/printf_oracle.h"

namespace {

const int FORMATS = 400;
const int VALUES_PER_FORMAT = 3;

bool isFloating(int32_t typeId) { return typeId == OUTPUT_DOUBLE || typeId == OUTPUT_SINGLE; }

std::string randomFormat(std::mt19937_64& rng, int32_t typeId) {
    auto below = [&rng](uint64_t n) { return static_cast<int>(rng() % n); };
    for (;;) {
        std::string f;
        if (below(8) == 0) f += "x%%";
        f += '%';
        for (int k = below(4); k > 0; --k)
            f += isFloating(typeId) ? "-+ 0"[below(4)] : "-+ #0"[below(5)];
        if (below(2) == 0) f += std::to_string(below(3) == 0 ? below(400) + 1 : below(20) + 1);
        if (below(3) != 0) {
            f += '.';
            if (below(6) != 0) f += std::to_string(below(4) == 0 ? below(400) : below(20));
        }
        if (isFloating(typeId)) {
            f += "eEfFgG"[below(6)];
        } else {
            static const char* const lengths[] = {"", "", "hh", "h", "ll"};
            f += lengths[below(5)];
            f += "diuoxXc"[below(7)];
        }
        if (below(2) == 0) f += ' ';
        if (numberFormatArgument(f.c_str(), typeId) >= 0) return f;
    }
}

const double INF = std::numeric_limits<double>::infinity();

void randomElement(std::mt19937_64& rng, int32_t typeId, unsigned char* bytes) {
    static const double specials[] = {0.0,
                                      -0.0,
                                      5e-324,
                                      2.2250738585072014e-308,
                                      1.7976931348623157e308,
                                      INF,
                                      -INF,
                                      0.5,
                                      1.5,
                                      2.5,
                                      0.125,
                                      0.375,
                                      9.5,
                                      999999.5,
                                      1e16,
                                      1e22,
                                      0.1,
                                      1.0 / 3};
    std::memset(bytes, 0, 8);
    uint64_t bits = rng();
    const int kind = static_cast<int>(rng() % 4);
    if (typeId == OUTPUT_DOUBLE || typeId == OUTPUT_SINGLE) {
        double v = 0.0;
        if (kind == 0) {
            v = specials[rng() % (sizeof specials / sizeof specials[0])];
        } else if (kind == 1) {
            std::memcpy(&v, &bits, sizeof v);
        } else {
            // An exact binary fraction: an odd number over a power of two.
            const double odd = static_cast<double>((bits % 2000001) | 1);
            v = (bits >> 40) % 2 ? -odd : odd;
            for (int k = static_cast<int>((bits >> 48) % 12); k > 0; --k) v /= 2;
        }
        if (typeId == OUTPUT_SINGLE) {
            float f = static_cast<float>(v);
            if (kind == 1) {
                const uint32_t low = static_cast<uint32_t>(bits);
                std::memcpy(&f, &low, sizeof f);
            }
            std::memcpy(bytes, &f, sizeof f);
        } else {
            std::memcpy(bytes, &v, sizeof v);
        }
        return;
    }
    if (kind == 0) bits = (rng() % 2) ? 0 : ~uint64_t{0} >> (rng() % 64);
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    if (typeId == OUTPUT_BOOLEAN) bytes[0] &= 1;
}

void writeEscaped(std::FILE* out, const char* text, int n) {
    for (int i = 0; i < n; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x7f || byte == '\\') {
            std::fprintf(out, "\\x%02x", byte);
        } else {
            std::fputc(byte, out);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "block") != 0 && std::strcmp(argv[1], "printf") != 0)) {
        std::fprintf(stderr, "usage: format_probe block|printf OUTPUT\n");
        return 2;
    }
    const bool block = std::strcmp(argv[1], "block") == 0;
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "format_probe: cannot open %s\n", argv[2]);
        return 1;
    }
    std::mt19937_64 rng(20261222);
    static char text[VALUE_TEXT_MAX + 64];  // room for the literals too
    for (int k = 0; k < FORMATS; ++k) {
        const int32_t typeId = static_cast<int32_t>(rng() % 9);
        const std::string format = randomFormat(rng, typeId);
        const int32_t argument = numberFormatArgument(format.c_str(), typeId);
        for (int v = 0; v < VALUES_PER_FORMAT; ++v) {
            unsigned char bytes[8];
            randomElement(rng, typeId, bytes);
            uint64_t raw = 0;
            for (int i = 7; i >= 0; --i) raw = raw << 8 | bytes[i];
            std::fprintf(out, "[%s] type %d bytes %016llx: ", format.c_str(),
                         static_cast<int>(typeId), static_cast<unsigned long long>(raw));
            FormatPlan plan;
            const bool planned = planNumberFormat(format.c_str(), typeId, &plan);
            int n = -1;
            if (!block) {
                n = vornalek::test::printfElement(text, sizeof text, format.c_str(), argument,
                                                  typeId, bytes);
            } else if (planned && plan.text != TEXT_C_LIBRARY) {
                const size_t prefix = plan.prefix.length;
                const int value = valueText(&plan, bytes, text + prefix);
                if (value >= 0) {
                    writeLiteral(&plan.prefix, text);
                    writeLiteral(&plan.suffix, text + prefix + static_cast<size_t>(value));
                    n = static_cast<int>(prefix) + value + static_cast<int>(plan.suffix.length);
                }
            }
            if (n < 0) {
                std::fprintf(out, "(no text of the block's own)");
            } else {
                writeEscaped(out, text, n);
            }
            std::fprintf(out, "\n");
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
