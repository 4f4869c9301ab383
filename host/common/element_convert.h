// SPDX-License-Identifier: MIT
// Conversion of one array element between element types, as the class
// functions (int8(x), single(x), ...) convert: to an integer type rounds to
// nearest with halves away from zero, saturates, and makes NaN 0; to single
// rounds to nearest, beyond its range to +-Inf, a NaN keeping its sign; to
// logical tests for nonzero.
// No conversion leaves the range of its target type. The test bench's
// literals and the engine's input signal convert through them alike.
#ifndef VORNALEK_COMMON_ELEMENT_CONVERT_H
#define VORNALEK_COMMON_ELEMENT_CONVERT_H

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace vornalek {

// A double rounded to single precision; finite values beyond the largest
// single that round away from it (from 2^128 - 2^103 on) become +-Inf.
inline float singleNearest(double v) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    constexpr double kOverflow = 0x1.ffffffp127;  // kMax plus half an ulp
    // A NaN keeps its sign, as a C cast keeps it.
    if (std::isnan(v)) {
        return std::copysign(std::numeric_limits<float>::quiet_NaN(),
                             std::signbit(v) ? -1.0f : 1.0f);
    }
    double magnitude = std::fabs(v);
    if (magnitude > kMax) {
        float limit = magnitude >= kOverflow ? std::numeric_limits<float>::infinity()
                                             : std::numeric_limits<float>::max();
        return v < 0 ? -limit : limit;
    }
    return static_cast<float>(v);
}

// A double rounded half away from zero and saturated into integer type D.
template <class D>
D roundSaturate(double v) {
    if (std::isnan(v)) return D{0};
    double r = std::round(v);
    // 2^digits is one past D's maximum; for signed D, -2^digits is its minimum.
    const double bound = std::ldexp(1.0, std::numeric_limits<D>::digits);
    if (r >= bound) return std::numeric_limits<D>::max();
    if constexpr (std::is_signed_v<D>) {
        if (r <= -bound) return std::numeric_limits<D>::min();
    } else {
        if (r <= 0.0) return D{0};
    }
    return static_cast<D>(r);
}

// An integer (bool included) saturated into integer type D. The unary
// plus promotes an int8 or uint8 element to int, as the number it is.
template <class D, class S>
D saturate(S v) {
    if constexpr (std::is_signed_v<S>) {
        if (v < 0) {
            if constexpr (std::is_unsigned_v<D>) {
                return D{0};
            } else {
                auto wide = static_cast<std::int64_t>(+v);
                auto least = static_cast<std::int64_t>(+std::numeric_limits<D>::min());
                return wide < least ? std::numeric_limits<D>::min() : static_cast<D>(wide);
            }
        }
    }
    auto wide = static_cast<std::uint64_t>(+v);
    auto most = static_cast<std::uint64_t>(std::numeric_limits<D>::max());
    return wide > most ? std::numeric_limits<D>::max() : static_cast<D>(wide);
}

// Element v of type S as element type D (bool for logical). A NaN made
// logical is true here; callers refuse NaN before converting to logical.
template <class D, class S>
D convertElement(S v) {
    if constexpr (std::is_same_v<D, bool>) {
        return v != S{0};
    } else if constexpr (std::is_floating_point_v<D>) {
        if constexpr (std::is_same_v<D, float> && std::is_floating_point_v<S>) {
            return singleNearest(static_cast<double>(v));
        } else {
            // Widening, or an integer: every integer lies within single's range.
            return static_cast<D>(v);
        }
    } else if constexpr (std::is_floating_point_v<S>) {
        return roundSaturate<D>(static_cast<double>(v));
    } else {
        return saturate<D>(v);
    }
}

}  // namespace vornalek

#endif
