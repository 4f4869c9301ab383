// SPDX-License-Identifier: MIT
// Readable form of an array: "<m>x<n> [sparse ][complex ]<class>: <values>".
// Values are written row by row in literal syntax: a scalar alone, a matrix
// in brackets ("[1 2; 3 4]"), text in quotes, cells in braces with each
// element described in full, sparse arrays as their stored entries in
// column order.
#include "host/literal/describe_array.h"

#include <cstdint>
#include <string>
#include <type_traits>

#include "host/common/double_text.h"
#include "host/literal/array_elements.h"
#include "host/literal/echo_text.h"

namespace vornalek::cli {
namespace {

const char* const kEmptyElement = "0x0 double: []";  // an unset cell or field

template <class T>
std::string formatReal(T v) {
    if constexpr (std::is_floating_point_v<T>) {
        return shortestText(v);
    } else if constexpr (std::is_same_v<T, mxLogical>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_signed_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else {
        return std::to_string(static_cast<unsigned long long>(v));
    }
}

// "1+2i", "1-2i", "0+NaNi".
template <class T>
std::string formatComplex(T re, T im) {
    std::string imText = formatReal(im);
    if (imText[0] != '-') imText.insert(0, "+");
    return formatReal(re) + imText + "i";
}

template <class T>
std::string formatElement(const T* re, const T* im, std::size_t i) {
    return im != nullptr ? formatComplex(re[i], im[i]) : formatReal(re[i]);
}

// Calls item(r, c) for every element in row order, between brackets unless
// the array is a scalar: "[a b; c d]".
template <class Item>
std::string rowsOf(std::size_t m, std::size_t n, const char* between, Item item) {
    if (m == 1 && n == 1) return item(0, 0);
    std::string out = "[";
    for (std::size_t r = 0; r < m; ++r) {
        if (r > 0) out += "; ";
        for (std::size_t c = 0; c < n; ++c) {
            if (c > 0) out += between;
            out += item(r, c);
        }
    }
    return out + "]";
}

std::string denseValues(const mxArray* a) {
    std::size_t m = arrayCount(mxGetM(a));
    return visitElementType(mxGetClassID(a), [&](auto tag) {
        using T = typename decltype(tag)::type;
        const T* re = realElements<T>(a);
        const T* im = mxIsComplex(a) ? imagElements<T>(a) : nullptr;
        return rowsOf(m, arrayCount(mxGetN(a)), " ", [&](std::size_t r, std::size_t c) {
            return formatElement(re, im, r + c * m);
        });
    });
}

std::string sparseValues(const mxArray* a) {
    const mwIndex* ir = mxGetIr(a);
    const mwIndex* jc = mxGetJc(a);
    std::size_t n = arrayCount(mxGetN(a));
    if (jc[n] == 0) return "all zero";
    return visitElementType(mxGetClassID(a), [&](auto tag) {
        using T = typename decltype(tag)::type;
        const T* re = realElements<T>(a);
        const T* im = mxIsComplex(a) ? imagElements<T>(a) : nullptr;
        std::string out;
        for (std::size_t j = 0; j < n; ++j) {
            const auto end = static_cast<std::size_t>(jc[j + 1]);
            for (auto k = static_cast<std::size_t>(jc[j]); k < end; ++k) {
                if (!out.empty()) out += ", ";
                out += "(" + std::to_string(ir[k] + 1) + "," + std::to_string(j + 1) + ") " +
                       formatElement(re, im, k);
            }
        }
        return out;
    });
}

// A text's code unit as a number: a UTF-16 unit in our host, a byte in
// Octave, whose mxChar is char.
std::uint32_t codeUnit(mxChar c) { return static_cast<std::make_unsigned_t<mxChar>>(c); }

bool isPrintable(std::uint32_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && (c < 0xD800 || c > 0xDFFF));
}

void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Text rows in quotes: "'abc'", "['ab'; 'cd']". Text holding a code unit
// that does not print (a control character, half of a surrogate pair) is
// shown as its code units: "char([72 0])".
std::string charValues(const mxArray* a) {
    std::size_t m = arrayCount(mxGetM(a));
    std::size_t n = arrayCount(mxGetN(a));
    std::size_t count = m * n;
    // Scilab's mxGetChars takes a mutable array; it changes nothing.
    const mxChar* units = mxGetChars(const_cast<mxArray*>(a));
    // A host that keeps whole strings, not characters (Scilab), has none.
    if (units == nullptr) return count == 0 ? "''" : "a text";
    for (std::size_t i = 0; i < count; ++i) {
        if (!isPrintable(codeUnit(units[i]))) {
            return "char(" +
                   rowsOf(m, n, " ",
                          [&](std::size_t r, std::size_t c) {
                              return std::to_string(codeUnit(units[r + c * m]));
                          }) +
                   ")";
        }
    }
    if (m <= 1 && count == 0) return "''";
    std::string out = m == 1 ? "" : "[";
    for (std::size_t r = 0; r < m; ++r) {
        if (r > 0) out += "; ";
        out += '\'';
        for (std::size_t c = 0; c < n; ++c) {
            mxChar unit = units[r + c * m];
            if (unit == '\'') out += '\'';
            appendUtf8(out, codeUnit(unit));
        }
        out += '\'';
    }
    return m == 1 ? out : out + "]";
}

std::string cellValues(const mxArray* a) {
    std::size_t m = arrayCount(mxGetM(a));
    std::size_t n = arrayCount(mxGetN(a));
    std::string out = "{";
    for (std::size_t r = 0; r < m; ++r) {
        if (r > 0) out += "; ";
        for (std::size_t c = 0; c < n; ++c) {
            if (c > 0) out += ", ";
            const mxArray* element = mxGetCell(a, static_cast<mwIndex>(r + c * m));
            out += element != nullptr ? describeArray(element) : kEmptyElement;
        }
    }
    return out + "}";
}

// "{a: <value>, b: <value>}" for each element, "(i) " before each when
// there are several.
std::string structValues(const mxArray* a) {
    std::size_t count = arrayCount(mxGetNumberOfElements(a));
    int fields = mxGetNumberOfFields(a);
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        if (count > 1) out += "(" + std::to_string(i + 1) + ") ";
        out += "{";
        for (int f = 0; f < fields; ++f) {
            if (f > 0) out += ", ";
            const mxArray* value = mxGetFieldByNumber(a, static_cast<mwIndex>(i), f);
            out += std::string(mxGetFieldNameByNumber(a, f)) + ": " +
                   (value != nullptr ? describeArray(value) : kEmptyElement);
        }
        out += "}";
    }
    return out;
}

std::string valuesOf(const mxArray* a) {
    mxClassID id = mxGetClassID(a);
    if (id == mxCELL_CLASS) return cellValues(a);
    if (id == mxSTRUCT_CLASS) return structValues(a);
    if (!holdsElements(id)) return "";
    if (mxIsSparse(a)) return sparseValues(a);
    if (id == mxCHAR_CLASS) return charValues(a);
    if (mxIsEmpty(a)) return "[]";
    return denseValues(a);
}

// Whether the values of `a`, with everything it holds, could fit in an
// echo of `budget` characters: a character of text takes at least one, any
// other element (a number, a cell, a struct element, a field) at least two
// with its separator. Stops as soon as the budget is spent, so that a huge
// array costs no more than a small one.
bool fitsBudget(const mxArray* a, std::size_t& budget) {
    if (a == nullptr) return true;
    const mxClassID id = mxGetClassID(a);
    const std::size_t count = mxIsSparse(a)
                                  ? static_cast<std::size_t>(mxGetJc(a)[arrayCount(mxGetN(a))])
                                  : arrayCount(mxGetNumberOfElements(a));
    const std::size_t each = id == mxCHAR_CLASS ? 1 : 2;
    if (count > budget / each) return false;
    budget -= count * each;
    if (id == mxCELL_CLASS) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!fitsBudget(mxGetCell(a, static_cast<mwIndex>(i)), budget)) return false;
        }
    } else if (id == mxSTRUCT_CLASS) {
        const int fields = mxGetNumberOfFields(a);
        for (std::size_t i = 0; i < count; ++i) {
            for (int f = 0; f < fields; ++f) {
                if (budget < 2) return false;
                budget -= 2;
                if (!fitsBudget(mxGetFieldByNumber(a, static_cast<mwIndex>(i), f), budget))
                    return false;
            }
        }
    }
    return true;
}

std::string sizeAndClass(const mxArray* a) {
    std::string out =
        std::to_string(arrayCount(mxGetM(a))) + "x" + std::to_string(arrayCount(mxGetN(a))) + " ";
    if (mxIsSparse(a)) out += "sparse ";
    if (mxIsComplex(a)) out += "complex ";
    return out + mxGetClassName(a);
}

}  // namespace

std::string describeBriefly(const mxArray* a) {
    std::size_t budget = kEchoLength;
    if (a == nullptr || fitsBudget(a, budget)) return echoText(describeArray(a));
    return sizeAndClass(a);
}

std::string describeArray(const mxArray* a) {
    if (a == nullptr) return "null";
    std::string out = sizeAndClass(a);
    std::string shown = valuesOf(a);
    if (!shown.empty()) out += ": " + shown;
    return out;
}

}  // namespace vornalek::cli
