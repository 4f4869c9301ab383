// Reading a text dialog parameter whole, with no length limit.
#include "block/dialog_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

char* readDialogText(const SimStruct* S, int32_t index) {
    const mxArray* param = ssGetSFcnParam(S, index);
    // Only a character array holds a text; hosts differ in what mxGetString
    // makes of other arrays.
    if (!mxIsChar(param)) return nullptr;
    const size_t length = mxGetNumberOfElements(param);
    if (length == SIZE_MAX) return nullptr;  // no room for the terminator
    char* text = static_cast<char*>(std::malloc(length + 1));
    if (text == nullptr) return nullptr;
    // A nonzero result: not a character array, or a text that did not fit.
    // A shorter text than the array holds: a zero byte inside it.
    if (mxGetString(param, text, static_cast<mwSize>(length + 1)) != 0 || std::strlen(text) != length) {
        std::free(text);
        return nullptr;
    }
    return text;
}
