// SPDX-License-Identifier: MIT
// Gathering the data file's text in memory and writing it in large blocks
// of whole pages.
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
    // Each drain is then one write of the file. An unbuffered stream needs
    // no memory, so this asks nothing that can run short and is no call of
    // the fault seam; a stream that stayed buffered would write the same
    // bytes.
    if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
}

void writeBufferOver(WriteBuffer* b, char* data, size_t bytes) {
    b->file = nullptr;
    b->data = data;
    b->capacity = bytes;
    b->used = 0;
    b->allocated = false;
    b->failed = false;
}

namespace {

// Hands `length` bytes at `text` to the file; false, and the buffer failed,
// when that fails or the buffer has no file.
bool putFile(WriteBuffer* b, const char* text, size_t length) {
    if (b->file == nullptr || seamFwrite(text, 1, length, b->file) != length) b->failed = true;
    return !b->failed;
}

// Hands the whole pages of what the buffer holds to the file and moves the
// rest, less than a page, to the buffer's start.
bool drainPages(WriteBuffer* b) {
    if (b->failed) return false;
    const size_t whole = b->used - b->used % WRITE_PAGE_BYTES;
    if (whole == 0) return true;
    const bool written = putFile(b, b->data, whole);
    b->used -= whole;
    std::memmove(b->data, b->data + whole, b->used);
    return written;
}

// Room for `bytes` more (at most the capacity): the whole pages drained
// first, and the rest too when the room is still short.
bool makeRoom(WriteBuffer* b, size_t bytes) {
    if (b->capacity - b->used >= bytes) return !b->failed;
    if (!drainPages(b)) return false;
    return b->capacity - b->used >= bytes || writeBufferDrain(b);
}

}  // namespace

bool writeBufferDrain(WriteBuffer* b) {
    if (b->failed) return false;
    const size_t used = b->used;
    b->used = 0;
    return used == 0 || putFile(b, b->data, used);
}

bool writeBufferPass(WriteBuffer* b, char* text, size_t length) {
    // A buffer too small for the rest of a page writes as it comes.
    if (b->capacity < WRITE_PAGE_BYTES) {
        return writeBufferDrain(b) && (length == 0 || putFile(b, text, length));
    }
    if (!drainPages(b)) return false;
    // Less than a page is left: it goes in the room before the text, and the
    // two are one text in their place in the file.
    char* from = text - b->used;
    std::memcpy(from, b->data, b->used);
    const size_t total = b->used + length;
    const size_t whole = total - total % WRITE_PAGE_BYTES;
    b->used = total - whole;
    std::memcpy(b->data, from + whole, b->used);
    return whole == 0 || putFile(b, from, whole);
}

char* writeBufferRoom(WriteBuffer* b, size_t bytes) {
    return makeRoom(b, bytes) ? b->data + b->used : nullptr;
}

bool writeBufferPut(WriteBuffer* b, const char* text, size_t length) {
    while (length > 0) {
        if (!makeRoom(b, 1)) return false;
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
    // The caller's memory, fallback or block, is never freed here.
    if (b->allocated) std::free(b->data);
    b->data = nullptr;
    b->allocated = false;
    b->capacity = 0;
    b->used = 0;
}
