// SPDX-License-Identifier: MIT
// The data file's write buffer: text is gathered in memory and handed to
// fwrite in large blocks. Holds at most WRITE_BUFFER_BYTES, allocated once
// per data file; when that allocation fails a small buffer of the caller's
// takes its place, so the file is still written.
#ifndef VORNALEK_WRITE_BUFFER_H
#define VORNALEK_WRITE_BUFFER_H

#include <cstddef>
#include <cstdio>

// Size of the allocated buffer: 1 MiB.
#define WRITE_BUFFER_BYTES 1048576

struct WriteBuffer {
    FILE* file;
    char* data;
    size_t capacity;
    size_t used;
    bool allocated;  // data is the allocation, released by writeBufferRelease
    bool failed;     // an fwrite failed: nothing more is written
};

// Sets up a buffer for `file`: allocates WRITE_BUFFER_BYTES, or takes
// `fallback` (`fallbackBytes` long) when the heap refuses.
void writeBufferOpen(WriteBuffer* b, FILE* file, char* fallback, size_t fallbackBytes);

// Sets up a buffer over `bytes` of the caller's memory at `data` with no
// file: a worker's block of the pipeline. It cannot drain; its writers
// keep within its room.
void writeBufferOver(WriteBuffer* b, char* data, size_t bytes);

// Hands what the buffer holds to fwrite. False when it fails, now or before,
// or when text is left in a buffer without a file.
bool writeBufferDrain(WriteBuffer* b);

// Drains the buffer, then hands `length` bytes at `text` to fwrite
// directly: a block of text made elsewhere, in its place in the file.
// False when a write fails, now or before.
bool writeBufferPass(WriteBuffer* b, const char* text, size_t length);

// Reserve and commit: every writer of text asks for room, writes into it,
// then says where its text ends. writeBufferReserve gives the place of the
// next text, with room for `bytes` more (at most the capacity), draining
// first if needed; null after a write error. writeBufferCommit keeps the
// text up to `end`, which lies within the room reserved last.
char* writeBufferRoom(WriteBuffer* b, size_t bytes);  // writeBufferReserve's slow way
inline char* writeBufferReserve(WriteBuffer* b, size_t bytes) {
    if (!b->failed && b->capacity - b->used >= bytes) return b->data + b->used;
    return writeBufferRoom(b, bytes);
}
inline void writeBufferCommit(WriteBuffer* b, const char* end) {
    b->used = static_cast<size_t>(end - b->data);
}

// The bytes the buffer holds, not yet drained.
inline size_t writeBufferFill(const WriteBuffer* b) { return b->used; }

// The capacity: the most that one reserve can ask for.
inline size_t writeBufferCapacity(const WriteBuffer* b) { return b->capacity; }

// Appends text of any length. False after a write error.
bool writeBufferPut(WriteBuffer* b, const char* text, size_t length);

// Releases the allocation, if any. What the buffer still holds is dropped:
// drain first.
void writeBufferRelease(WriteBuffer* b);

#endif
