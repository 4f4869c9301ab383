// SPDX-License-Identifier: MIT
// Gathering the data file's text in memory and writing it in large blocks.
#include "block/write_buffer.h"

#include <cstdlib>
#include <cstring>

#include "block/io_seam.h"

void writeBufferOpen(WriteBuffer* b, FILE* file, char* fallback, size_t fallbackBytes) {
    b->file = file;
    b->used = 0;
    b->failed = false;
    b->data = static_cast<char*>(seamBenignMalloc(WRITE_BUFFER_BYTES));
    b->allocated = b->data != nullptr;
    b->capacity = b->allocated ? WRITE_BUFFER_BYTES : fallbackBytes;
    if (!b->allocated) b->data = fallback;
}

void writeBufferOver(WriteBuffer* b, char* data, size_t bytes) {
    b->file = nullptr;
    b->data = data;
    b->capacity = bytes;
    b->used = 0;
    b->allocated = false;
    b->failed = false;
}

bool writeBufferDrain(WriteBuffer* b) {
    if (b->failed) return false;
    if (b->used > 0 &&
        (b->file == nullptr || seamFwrite(b->data, 1, b->used, b->file) != b->used)) {
        b->failed = true;
    }
    b->used = 0;
    return !b->failed;
}

bool writeBufferPass(WriteBuffer* b, const char* text, size_t length) {
    if (!writeBufferDrain(b)) return false;
    if (length > 0 && (b->file == nullptr || seamFwrite(text, 1, length, b->file) != length)) {
        b->failed = true;
    }
    return !b->failed;
}

char* writeBufferRoom(WriteBuffer* b, size_t bytes) {
    if (b->capacity - b->used < bytes && !writeBufferDrain(b)) return nullptr;
    return b->failed ? nullptr : b->data + b->used;
}

bool writeBufferPut(WriteBuffer* b, const char* text, size_t length) {
    while (length > 0) {
        if (b->used == b->capacity && !writeBufferDrain(b)) return false;
        if (b->failed) return false;
        size_t part = b->capacity - b->used;
        if (part > length) part = length;
        std::memcpy(b->data + b->used, text, part);
        b->used += part;
        text += part;
        length -= part;
    }
    return !b->failed;
}

void writeBufferRelease(WriteBuffer* b) {
    if (b->allocated) std::free(b->data);
    b->data = nullptr;
    b->allocated = false;
    b->capacity = 0;
    b->used = 0;
}
