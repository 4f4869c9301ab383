// SPDX-License-Identifier: MIT
// Writing Scilab's arrays as a column of doubles and building the host's
// arrays from it with Scilab's mx* functions.
#include "xcos/host_arrays.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/common/element_convert.h"
#include "host/common/utf8.h"

namespace vornalek::xcos {

namespace {

// Kinds of a parameter in the column.
enum Kind : int {
    KIND_DOUBLE = 0,    // real doubles
    KIND_COMPLEX = 1,   // real parts, then imaginary parts
    KIND_TEXT = 2,      // the bytes of a UTF-8 text
    KIND_LOGICAL = 3,   // 0 or 1 per element
    KIND_SPARSE = 4,    // a sparse array: its shape alone
    KIND_OTHER = 5,     // not an array of numbers or one text: a cell
    KIND_INTEGER = 100  // KIND_INTEGER + class id, then the values
};
constexpr std::size_t kHeader = 4;  // kind, rows, columns, count

// Header fields are whole numbers from 0 to 2^31 - 1.
bool wholeCount(double v) { return v >= 0.0 && v <= 2147483647.0 && std::trunc(v) == v; }

// UTF-16 units of a UTF-8 text, as the host's character arrays count
// characters; a byte that is not UTF-8 counts as one.
int utf16Units(std::string_view text) {
    int units = 0;
    while (!text.empty()) {
        char32_t cp = 0;
        std::size_t length = decodeUtf8(text, &cp);
        if (length == 0) length = 1, cp = 0;
        units += cp >= 0x10000 ? 2 : 1;
        text.remove_prefix(length);
    }
    return units;
}

template <class T>
void appendValues(const void* data, int count, std::vector<double>& out) {
    const auto* values = static_cast<const T*>(data);
    for (int i = 0; i < count; ++i) out.push_back(static_cast<double>(values[i]));
}

void appendHeader(std::vector<double>& out, int kind, int rows, int cols, std::size_t count) {
    out.push_back(kind);
    out.push_back(rows);
    out.push_back(cols);
    out.push_back(static_cast<double>(count));
}

void encodeText(const mxArray* value, std::vector<double>& out) {
    char* text = mxArrayToString(value);
    const std::string_view bytes = text ? std::string_view(text) : std::string_view();
    appendHeader(out, KIND_TEXT, 1, utf16Units(bytes), bytes.size());
    for (char c : bytes) out.push_back(static_cast<unsigned char>(c));
    if (text) mxFree(text);
}

bool encodeInteger(const mxArray* value, std::vector<double>& out) {
    const mxClassID id = mxGetClassID(value);
    const int m = mxGetM(value), n = mxGetN(value), count = mxGetNumberOfElements(value);
    const void* data = mxGetData(value);
    if (data == nullptr && count > 0) return false;
    appendHeader(out, KIND_INTEGER + static_cast<int>(id), m, n, static_cast<std::size_t>(count));
    switch (id) {
    case mxINT8_CLASS: appendValues<std::int8_t>(data, count, out); return true;
    case mxUINT8_CLASS: appendValues<std::uint8_t>(data, count, out); return true;
    case mxINT16_CLASS: appendValues<std::int16_t>(data, count, out); return true;
    case mxUINT16_CLASS: appendValues<std::uint16_t>(data, count, out); return true;
    case mxINT32_CLASS: appendValues<std::int32_t>(data, count, out); return true;
    case mxUINT32_CLASS: appendValues<std::uint32_t>(data, count, out); return true;
    case mxINT64_CLASS: appendValues<std::int64_t>(data, count, out); return true;
    case mxUINT64_CLASS: appendValues<std::uint64_t>(data, count, out); return true;
    default: out.resize(out.size() - kHeader); return false;
    }
}

void encodeDouble(const mxArray* value, std::vector<double>& out) {
    const int m = mxGetM(value), n = mxGetN(value), count = mxGetNumberOfElements(value);
    const double* re = mxGetPr(value);
    const double* im = mxIsComplex(value) ? mxGetPi(value) : nullptr;
    const auto values = static_cast<std::size_t>(count);
    appendHeader(out, im ? KIND_COMPLEX : KIND_DOUBLE, m, n, im ? 2 * values : values);
    out.insert(out.end(), re, re + values);
    if (im) out.insert(out.end(), im, im + values);
}

}  // namespace

void encodeParameter(const mxArray* value, std::vector<double>& out) {
    if (mxIsSparse(value)) {
        appendHeader(out, KIND_SPARSE, mxGetM(value), mxGetN(value), 0);
    } else if (mxIsChar(value) && mxGetNumberOfElements(value) == 1) {
        encodeText(value, out);
    } else if (mxIsDouble(value) && mxGetPr(value) != nullptr) {
        encodeDouble(value, out);
    } else if (mxIsLogical(value)) {
        const int count = mxGetNumberOfElements(value);
        appendHeader(out, KIND_LOGICAL, mxGetM(value), mxGetN(value),
                     static_cast<std::size_t>(count));
        const mxLogical* data = mxGetLogicals(value);
        for (int i = 0; i < count; ++i) out.push_back(data[i] != 0 ? 1.0 : 0.0);
    } else if (!mxIsNumeric(value) || !encodeInteger(value, out)) {
        appendHeader(out, KIND_OTHER, 1, 1, 0);
    }
}

HostArrays::~HostArrays() {
    for (const mxArray* array : arrays_) mxDestroyArray(const_cast<mxArray*>(array));
}

namespace {

// The host's array for one parameter whose header and values are given.
mxArray* hostArray(int kind, int m, int n, const double* values, std::size_t count) {
    const auto elements = static_cast<std::size_t>(m) * static_cast<std::size_t>(n);
    switch (kind) {
    case KIND_DOUBLE:
    case KIND_COMPLEX: {
        const bool complex = kind == KIND_COMPLEX;
        if (count != (complex ? 2 : 1) * elements) return nullptr;
        mxArray* a = mxCreateDoubleMatrix(m, n, complex ? mxCOMPLEX : mxREAL);
        if (a == nullptr) return nullptr;
        if (elements > 0) std::memcpy(mxGetPr(a), values, elements * sizeof(double));
        if (complex && elements > 0)
            std::memcpy(mxGetPi(a), values + elements, elements * sizeof(double));
        return a;
    }
    case KIND_TEXT: {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            if (!(values[i] >= 1.0 && values[i] <= 255.0)) return nullptr;
            text.push_back(static_cast<char>(static_cast<unsigned char>(values[i])));
        }
        // Scilab has no array of characters: an element holds a whole
        // string, and mxGetString reads element 0 alone. The host's text is
        // a 1-by-N row of characters, N its UTF-16 units; a row of N
        // strings, the text in element 0 and empty strings after it, has
        // the host's shape and gives the host's text. An empty text stays
        // one empty string (1-by-1, not empty), which reads as "".
        if (n == 0) return mxCreateString("");
        std::vector<const char*> parts(static_cast<std::size_t>(n), "");
        parts[0] = text.c_str();
        mxArray* a = mxCreateCharMatrixFromStrings(n, parts.data());
        if (a == nullptr) return nullptr;
        mxSetM(a, 1);
        mxSetN(a, n);
        return a;
    }
    case KIND_LOGICAL: {
        if (count != elements) return nullptr;
        mxArray* a = mxCreateLogicalMatrix(m, n);
        if (a == nullptr) return nullptr;
        mxLogical* data = mxGetLogicals(a);
        for (std::size_t i = 0; i < elements; ++i) data[i] = values[i] != 0.0;
        return a;
    }
    case KIND_SPARSE:
        // Scilab's sparse arrays keep no row indices that a caller can
        // fill: the host's array keeps its shape and holds no value.
        return mxCreateSparse(m, n, 1, mxREAL);
    case KIND_OTHER: return mxCreateCellMatrix(1, 1);
    default: break;
    }
    if (kind <= KIND_INTEGER || kind > KIND_INTEGER + static_cast<int>(mxUINT64_CLASS) ||
        count != elements)
        return nullptr;
    const auto id = static_cast<mxClassID>(kind - KIND_INTEGER);
    mxArray* a = mxCreateNumericMatrix(m, n, id, mxREAL);
    if (a == nullptr || elements == 0) return a;
    void* data = mxGetData(a);
    auto fill = [&](auto sample) {
        using T = decltype(sample);
        T* out = static_cast<T*>(data);
        for (std::size_t i = 0; i < elements; ++i) out[i] = roundSaturate<T>(values[i]);
    };
    switch (id) {
    case mxINT8_CLASS: fill(std::int8_t{}); break;
    case mxUINT8_CLASS: fill(std::uint8_t{}); break;
    case mxINT16_CLASS: fill(std::int16_t{}); break;
    case mxUINT16_CLASS: fill(std::uint16_t{}); break;
    case mxINT32_CLASS: fill(std::int32_t{}); break;
    case mxUINT32_CLASS: fill(std::uint32_t{}); break;
    case mxINT64_CLASS: fill(std::int64_t{}); break;
    case mxUINT64_CLASS: fill(std::uint64_t{}); break;
    default: mxDestroyArray(a); return nullptr;
    }
    return a;
}

}  // namespace

std::optional<std::string> HostArrays::build(const double* encoded, std::size_t count) {
    const std::string malformed =
        "The parameters of this VORNALEK block are damaged: set them again";
    std::size_t at = 0;
    while (at < count) {
        if (count - at < kHeader) return malformed;
        const double* header = encoded + at;
        if (!wholeCount(header[0]) || !wholeCount(header[1]) || !wholeCount(header[2]) ||
            !wholeCount(header[3]) || header[3] > static_cast<double>(count - at - kHeader)) {
            return malformed;
        }
        const auto values = static_cast<std::size_t>(header[3]);
        mxArray* a = hostArray(static_cast<int>(header[0]), static_cast<int>(header[1]),
                               static_cast<int>(header[2]), header + kHeader, values);
        if (a == nullptr) return malformed;
        arrays_.push_back(a);
        at += kHeader + values;
    }
    return std::nullopt;
}

}  // namespace vornalek::xcos
