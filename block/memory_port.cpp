// SPDX-License-Identifier: MIT
// Huge pages for spans of memory, and giving spans back to the system (see
// memory_port.h).
#include "block/memory_port.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// The whole aligned spans within begin to end: from *first to *last, false
// when there is none.
bool wholeSpans(const void* begin, const void* end, uintptr_t* first, uintptr_t* last) {
    const uintptr_t span = DROP_SPAN_BYTES;
    const uintptr_t from = reinterpret_cast<uintptr_t>(begin);
    const uintptr_t to = reinterpret_cast<uintptr_t>(end);
    if (to <= from || to - from < span) return false;
    // from lies below to, which lies in the address space: from + span - 1
    // does not wrap.
    *first = (from + span - 1) / span * span;
    *last = to / span * span;
    return *first < *last;
}

}  // namespace

void portPreferHugePages(void* begin, void* end) {
    uintptr_t first = 0;
    uintptr_t last = 0;
    if (!wholeSpans(begin, end, &first, &last)) return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A refusal leaves the small pages, which work as well, if more slowly.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

void portDropSpans(const void* begin, const void* end) {
    uintptr_t first = 0;
    uintptr_t last = 0;
    if (!wholeSpans(begin, end, &first, &last)) return;
#if defined(__linux__) && defined(MADV_DONTNEED)
    // The memory stays mapped and readable whatever the answer; a refusal
    // only leaves it for the release.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
}
