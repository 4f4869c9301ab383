// SPDX-License-Identifier: MIT
// Giving spans of memory back to the system (see memory_port.h).
#include "block/memory_port.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void portDropSpans(const void* begin, const void* end) {
#if defined(__linux__) && defined(MADV_DONTNEED)
    const uintptr_t span = DROP_SPAN_BYTES;
    const uintptr_t from = reinterpret_cast<uintptr_t>(begin);
    const uintptr_t to = reinterpret_cast<uintptr_t>(end);
    if (to <= from || to - from < span) return;
    // from lies below to, which lies in the address space: from + span - 1
    // does not wrap.
    const uintptr_t first = (from + span - 1) / span * span;
    const uintptr_t last = to / span * span;
    if (last <= first) return;
    // The memory stays mapped and readable whatever the answer; a refusal
    // only leaves it for the release.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)begin;
    (void)end;
#endif
}
