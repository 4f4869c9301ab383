// Reading a text dialog parameter (FILE_NAME, NUMBER_FORMAT) whole.
#ifndef VORNALEK_DIALOG_TEXT_H
#define VORNALEK_DIALOG_TEXT_H

#include <cstdint>

#include "gateway/host_interface.h"

// The text of dialog parameter `index` as a terminated string from malloc,
// which the caller frees. Returns null when the text cannot be used whole:
// the parameter is not a character array, the buffer cannot be allocated,
// or the text holds a zero byte (which would silently cut it).
char* readDialogText(const SimStruct* S, int32_t index);

#endif
