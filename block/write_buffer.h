// SPDX-License-Identifier: MIT
// The data file's write buffer: text is gathered in memory and handed to
// fwrite in large blocks of whole pages. Holds at most WRITE_BUFFER_BYTES,
// allocated once per data file; when that allocation fails a small buffer
// of the caller's takes its place, so the file is still written.
//
// The stream's own buffer is turned off, and every write but the last hands
// the file whole pages of WRITE_PAGE_BYTES from a page's start: the system
// then takes each write in whole pages of its cache, one write a block.
// Writes that end within a page cost the system more, and a buffered stream
// splits each large fwrite into a write of its own buffer and the rest: to
// the page cache of this machine's disk, the same bytes in writes of about
// 576 KiB went some 5 to 10% slower that way (docs/benchmarks.md).
#ifndef VORNALEK_WRITE_BUFFER_H
#define VORNALEK_WRITE_BUFFER_H

#include <cstddef>
#include <cstdio>

// Size of the allocated buffer: 1 MiB.
#define WRITE_BUFFER_BYTES 1048576
// A page of the data file: the writes but the last are whole pages of it.
#define WRITE_PAGE_BYTES 4096

struct WriteBuffer {
    FILE* file;
    char* data;
    size_t capacity;
    size_t used;
    bool allocated;  // data is the allocation, released by writeBufferRelease
    bool failed;     // an fwrite failed: nothing more is written
};

// Sets up a buffer for `file`, which nothing has been read from or written
// to: allocates WRITE_BUFFER_BYTES, or takes `fallback` (`fallbackBytes`
// long) when the heap refuses, and turns the stream's own buffer off.
void writeBufferOpen(WriteBuffer* b, FILE* file, char* fallback, size_t fallbackBytes);

// Sets up a buffer over `bytes` of the caller's memory at `data` with no
// file: a worker's block of the pipeline. It cannot drain; its writers
// keep within its room.
void writeBufferOver(WriteBuffer* b, char* data, size_t bytes);

// Hands all that the buffer holds to fwrite: the last write of a file.
// False when it fails, now or before, or when text is left in a buffer
// without a file.
bool writeBufferDrain(WriteBuffer* b);

// Hands the buffer's text and then `length` bytes at `text`, a block of
// text made elsewhere, to the file in their place, in one fwrite of their
// whole pages; the rest, less than a page, stays in the buffer. `text` must
// have WRITE_PAGE_BYTES bytes of the caller's memory before it, which the
// buffer's text is moved into (PIPELINE_BLOCK_ROOM, text_pipeline.h). False
// when a write fails, now or before.
bool writeBufferPass(WriteBuffer* b, char* text, size_t length);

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
