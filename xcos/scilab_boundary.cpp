// SPDX-License-Identifier: MIT
// The engine's call boundary inside Scilab.
#include "xcos/scilab_boundary.h"

#include <optional>
#include <string>

#include <scilabexception.hxx>

namespace vornalek::xcos {

namespace {

// UTF-8 of a wide text of Scilab's (UTF-32 code points on this platform).
std::string utf8(const std::wstring& wide) {
    std::string out;
    for (wchar_t w : wide) {
        auto cp = static_cast<char32_t>(w);
        // A surrogate or a value past U+10FFFF has no UTF-8 form, so U+FFFD takes its place (bytes
        // EF BF BD); a negative wchar_t turns into a huge char32_t and lands here too.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // Two bytes carry 11 bits: U+00E9 gives C3 A9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace

// The lambda captures nothing, so the boundary holds no state between calls. An empty optional
// means that the entry returned; an error with an empty text still gives an engaged one.
engine::CallBoundary scilabBoundary() {
    return [](engine::MexEntry entry, int nlhs, mxArray* plhs[], int nrhs,
              const mxArray* prhs[]) -> std::optional<std::string> {
        // Only ScilabException is turned into a text; another exception type passes on to the
        // caller.
        try {
            entry(nlhs, plhs, nrhs, prhs);
        } catch (const ast::ScilabException& raised) {
            return utf8(raised.GetErrorMessage());
        }
        return std::nullopt;
    };
}

}  // namespace vornalek::xcos
