// SPDX-License-Identifier: MIT
// The dialog parameters on their way from Scilab to the module. The
// interfacing function's values arrive as arrays of Scilab's own MEX API,
// which differ from the host's (a text is one 1-by-1 string, a logical
// takes 4 bytes, a sparse array has no row indices). They are written as a
// column of doubles that the block keeps in its real parameters, and read
// back, in the simulation, as the arrays the host would make, built with
// Scilab's mx* functions.
#ifndef VORNALEK_XCOS_HOST_ARRAYS_H
#define VORNALEK_XCOS_HOST_ARRAYS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gateway/host_interface.h"

namespace vornalek::xcos {

// Appends the form of one Scilab array to `encoded`: its kind, rows,
// columns, the count of values that follow, and those values.
void encodeParameter(const mxArray* value, std::vector<double>& encoded);

// The host's arrays for a column written by encodeParameter, owned.
class HostArrays {
public:
    HostArrays() = default;
    HostArrays(const HostArrays&) = delete;
    HostArrays& operator=(const HostArrays&) = delete;
    HostArrays(HostArrays&& other) noexcept : arrays_(std::move(other.arrays_)) {}
    ~HostArrays();

    // Builds one array per encoded parameter; a message when the column is
    // not one that encodeParameter wrote, or an array cannot be made.
    std::optional<std::string> build(const double* encoded, std::size_t count);
    const std::vector<const mxArray*>& arrays() const { return arrays_; }

private:
    std::vector<const mxArray*> arrays_;
};

}  // namespace vornalek::xcos

#endif
