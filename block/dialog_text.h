// SPDX-License-Identifier: MIT
// Reading a text dialog parameter (FILE_NAME, NUMBER_FORMAT) whole.
#ifndef VORNALEK_DIALOG_TEXT_H
#define VORNALEK_DIALOG_TEXT_H

#include <cstdint>

#include "gateway/host_interface.h"

// Bytes of the host's multi-byte text for one element of a character array,
// at most: UTF-8 takes up to 3 bytes for a UTF-16 code unit (4 for a pair),
// the Windows code pages up to 2, a host that keeps bytes 1.
#define DIALOG_TEXT_BYTES_PER_ELEMENT 3

// Outcome of readDialogText.
enum {
    DIALOG_TEXT_READ = 0,  // the text is in *text
    DIALOG_TEXT_NOT_TEXT,  // no usable text: the user's mistake
    DIALOG_TEXT_NO_MEMORY  // the buffer for the text could not be allocated
};

// Reads the text of dialog parameter `index` in the host's multi-byte
// encoding, as a terminated string from malloc into *text, which the caller
// frees. *text is null unless the result is DIALOG_TEXT_READ.
//
// DIALOG_TEXT_NOT_TEXT: the parameter is not a character array, it holds a
// zero character (which would silently cut the text), or the host cannot
// convert one of its characters.
int32_t readDialogText(const SimStruct* S, int32_t index, char** text);

#endif
