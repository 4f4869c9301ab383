// SPDX-License-Identifier: MIT
// Giving memory that will not be read again back to the system before it is
// freed: the capture buffer's rows once their text is written, so that the
// release at the end of the terminate, which would otherwise return every
// page of a large buffer at once on the calling thread, finds little left.
// On Linux, madvise(MADV_DONTNEED); elsewhere nothing is done. Nothing here
// calls the host.
#ifndef VORNALEK_MEMORY_PORT_H
#define VORNALEK_MEMORY_PORT_H

#include <cstddef>

// Memory is given back in whole spans of this many bytes, aligned to it:
// the size of a huge page, so that a buffer held in huge pages gives back
// whole ones and is never split, and few enough calls are made that their
// cost (each one tells the processors running the block's threads to forget
// the pages) stays small.
#define DROP_SPAN_BYTES 2097152

// Gives back the whole aligned spans within begin to end, of a block of
// the block's own heap memory that nothing reads again: reading them later
// would give zeros. Nothing outside begin to end is touched.
void portDropSpans(const void* begin, const void* end);

#endif
