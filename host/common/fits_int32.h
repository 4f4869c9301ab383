// SPDX-License-Identifier: MIT
// The host's test of the signed 32-bit range, made before a count is
// narrowed to the 32-bit integers of the SimStruct.
#ifndef VORNALEK_COMMON_FITS_INT32_H
#define VORNALEK_COMMON_FITS_INT32_H

#include <cstdint>
#include <limits>
#include <type_traits>

namespace vornalek {

// True when the integer n is a value of std::int32_t.
template <class T>
constexpr bool fitsInt32(T n) {
    static_assert(std::is_integral_v<T>, "an integer");
    if constexpr (std::is_signed_v<T>) {
        return n >= std::numeric_limits<std::int32_t>::min() &&
               n <= std::numeric_limits<std::int32_t>::max();
    } else {
        return n <= static_cast<std::make_unsigned_t<std::int32_t>>(
                        std::numeric_limits<std::int32_t>::max());
    }
}

}  // namespace vornalek

#endif
