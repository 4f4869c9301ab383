// SPDX-License-Identifier: MIT
// The block's calls that can fail for reasons outside its control: heap
// allocations, stream operations and thread starts. Every such call of the block goes
// through one of these functions.
//
// The module build maps each straight to the standard call. A test build
// (VORNALEK_FAULT_SEAM defined) first asks blockSeamRefuses, which the test
// supplies; when it answers true, the call fails as the standard call fails:
// a null pointer, EOF, a negative or short count. A refused fclose still
// closes the stream, as a failing fclose does.
//
// A benign call is one whose refusal the block absorbs by design: it takes
// another way to the same data file and tells nothing (the write buffer,
// for which a small one stands in; a worker's block of text or its thread,
// without which fewer threads format the rows). Such a call is made through
// a seamBenign function, and the test build knows it as such: its fault
// loops demand the undisturbed run's bytes when a benign call is refused
// and a message for the refusal of any other call.
#ifndef VORNALEK_IO_SEAM_H
#define VORNALEK_IO_SEAM_H

#include <cstddef>
#include <cstdio>
#include <cstdlib>

// Kinds of call that a test can make fail.
enum {
    SEAM_ALLOCATION = 0,  // calloc, malloc
    SEAM_STREAM = 1,      // fopen, fwrite, fflush, fclose
    SEAM_THREAD = 2       // the start of a worker thread (text_pipeline.cpp)
};

#if defined(VORNALEK_FAULT_SEAM)
// Supplied by the test build: true when this call of `kind` is to fail;
// `benign` tells that the block absorbs its refusal.
extern "C" bool blockSeamRefuses(int kind, bool benign);
inline bool seamRefuses(int kind) { return blockSeamRefuses(kind, false); }
inline bool seamBenignRefuses(int kind) { return blockSeamRefuses(kind, true); }
#else
inline bool seamRefuses(int) { return false; }
inline bool seamBenignRefuses(int) { return false; }
#endif

inline void* seamCalloc(size_t count, size_t size) {
    return seamRefuses(SEAM_ALLOCATION) ? nullptr : std::calloc(count, size);
}

inline void* seamMalloc(size_t size) {
    return seamRefuses(SEAM_ALLOCATION) ? nullptr : std::malloc(size);
}

inline void* seamBenignMalloc(size_t size) {
    return seamBenignRefuses(SEAM_ALLOCATION) ? nullptr : std::malloc(size);
}

inline FILE* seamFopen(const char* name, const char* mode) {
    return seamRefuses(SEAM_STREAM) ? nullptr : std::fopen(name, mode);
}

inline size_t seamFwrite(const void* data, size_t size, size_t count, FILE* file) {
    return seamRefuses(SEAM_STREAM) ? 0 : std::fwrite(data, size, count, file);
}

inline int seamFflush(FILE* file) { return seamRefuses(SEAM_STREAM) ? EOF : std::fflush(file); }

inline int seamFclose(FILE* file) {
    if (seamRefuses(SEAM_STREAM)) {
        std::fclose(file);
        return EOF;
    }
    return std::fclose(file);
}

#endif
