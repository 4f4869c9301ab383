// SPDX-License-Identifier: MIT
// Reading a text dialog parameter whole, with no length limit, in a buffer
// sized for the host's multi-byte encoding so that no character is cut.
#include "block/dialog_text.h"

#include <cstdint>
#include <cstdlib>

#include "block/io_seam.h"

namespace {

// True when an element of the character array has only zero bytes: a zero
// character, whatever width the host gives its characters.
bool holdsZeroCharacter(const mxArray* param, size_t length) {
    const size_t width = arrayCount(mxGetElementSize(param));
    const unsigned char* bytes = static_cast<const unsigned char*>(mxGetData(param));
    if (width == 0 || bytes == nullptr) return false;
    for (size_t i = 0; i < length; ++i) {
        bool zero = true;
        for (size_t b = 0; b < width; ++b) {
            if (bytes[i * width + b] != 0) zero = false;
        }
        if (zero) return true;
    }
    return false;
}

}  // namespace

int32_t readDialogText(const SimStruct* S, int32_t index, char** text) {
    *text = nullptr;
    const mxArray* param = ssGetSFcnParam(S, index);
    // Only a character array holds a text; hosts differ in what mxGetString
    // makes of other arrays.
    if (!mxIsChar(param)) return DIALOG_TEXT_NOT_TEXT;
    const size_t length = arrayCount(mxGetNumberOfElements(param));
    if (holdsZeroCharacter(param, length)) return DIALOG_TEXT_NOT_TEXT;
    // A text this long cannot exist in memory; the buffer for it cannot either.
    if (length > (SIZE_MAX - 1) / DIALOG_TEXT_BYTES_PER_ELEMENT) return DIALOG_TEXT_NO_MEMORY;
    const size_t capacity = length * DIALOG_TEXT_BYTES_PER_ELEMENT + 1;
    char* buffer = static_cast<char*>(seamMalloc(capacity));
    if (buffer == nullptr) return DIALOG_TEXT_NO_MEMORY;
    // The buffer holds every character the host can convert, so a nonzero
    // result means a character that has no form in the host's encoding.
    if (mxGetString(param, buffer, static_cast<mwSize>(capacity)) != 0) {
        std::free(buffer);
        return DIALOG_TEXT_NOT_TEXT;
    }
    *text = buffer;
    return DIALOG_TEXT_READ;
}
