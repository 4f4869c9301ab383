// SPDX-License-Identifier: MIT
// The host allocator (mxCalloc, mxMalloc, mxFree) and the call scopes that
// release what a call took when it returns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/include/mx_api.h"
#include "host/mx/call_scope.h"
#include "host/mx/export.h"
#include "host/mx/internal.h"

namespace vornalek::mx {

namespace {

// Header in front of every block of the host allocator; the caller's bytes
// follow it and end exactly at the end of the allocation.
struct alignas(alignof(std::max_align_t)) Block {
    Block* prev;
    Block* next;
};

}  // namespace

struct Scope {
    Scope* parent = nullptr;
    int depth = 0;
    Block blocks{&blocks, &blocks};      // sentinel of a circular list
    ArrayLink arrays{&arrays, &arrays};  // sentinel of a circular list
};

namespace {

// Depth 0: memory taken outside any call, kept reachable until mxFree.
Scope g_base;
Scope* g_top = &g_base;
size_t g_liveBlocks = 0;
size_t g_liveArrays = 0;
// The allocation-failure switch: allocations counted since it was set, and
// the one to refuse (0: none).
size_t g_allocations = 0;
size_t g_refusedAllocation = 0;

void linkBlock(Scope* s, Block* b) {
    b->prev = s->blocks.prev;
    b->next = &s->blocks;
    s->blocks.prev->next = b;
    s->blocks.prev = b;
}

void unlinkBlock(Block* b) {
    b->prev->next = b->next;
    b->next->prev = b->prev;
    b->prev = b->next = nullptr;
}

void* allocate(size_t bytes, bool zero) {
    if (bytes > SIZE_MAX - sizeof(Block)) return nullptr;
    if (allocationRefused()) return nullptr;
    void* raw = zero ? std::calloc(1, sizeof(Block) + bytes) : std::malloc(sizeof(Block) + bytes);
    if (raw == nullptr) return nullptr;
    Block* b = static_cast<Block*>(raw);
    linkBlock(g_top, b);
    ++g_liveBlocks;
    return b + 1;
}

void linkArray(Scope* s, mxArray* a) {
    ArrayLink* l = &a->link;
    l->prev = s->arrays.prev;
    l->next = &s->arrays;
    s->arrays.prev->next = l;
    s->arrays.prev = l;
    a->scope = s;
}

}  // namespace

void trackArray(mxArray* a) {
    if (g_top != &g_base) linkArray(g_top, a);
}

void untrackArray(mxArray* a) {
    if (a->scope == nullptr) return;
    ArrayLink* l = &a->link;
    l->prev->next = l->next;
    l->next->prev = l->prev;
    l->prev = l->next = nullptr;
    a->scope = nullptr;
}

bool allocationRefused() {
    ++g_allocations;
    return g_allocations == g_refusedAllocation;
}

void countArray(int delta) {
    if (delta > 0) {
        g_liveArrays += static_cast<size_t>(delta);
    } else {
        g_liveArrays -= static_cast<size_t>(-delta);
    }
}

}  // namespace vornalek::mx

using vornalek::mx::Block;
using vornalek::mx::Scope;

extern "C" {

VORNALEK_MX_EXPORT void* mxCalloc(size_t n, size_t size) {
    if (size != 0 && n > SIZE_MAX / size) return nullptr;
    return vornalek::mx::allocate(n * size, true);
}

VORNALEK_MX_EXPORT void* mxMalloc(size_t n) { return vornalek::mx::allocate(n, false); }

VORNALEK_MX_EXPORT void mxFree(void* p) {
    if (p == nullptr) return;
    Block* b = static_cast<Block*>(p) - 1;
    vornalek::mx::unlinkBlock(b);
    --vornalek::mx::g_liveBlocks;
    std::free(b);
}

VORNALEK_MX_EXPORT int mxHostOpenScope(void) {
    Scope* s = new Scope;
    s->parent = vornalek::mx::g_top;
    s->depth = s->parent->depth + 1;
    vornalek::mx::g_top = s;
    return s->depth;
}

VORNALEK_MX_EXPORT void mxHostCloseScope(mxArray** slots, size_t nslots, int pass) {
    using namespace vornalek::mx;
    Scope* s = g_top;
    if (s == &g_base) return;
    g_top = s->parent;

    // Arrays: those in the slots pass outward (or are destroyed, their slots
    // cleared); every other array of the scope is destroyed.
    while (s->arrays.next != &s->arrays) {
        mxArray* a = s->arrays.next->self;
        untrackArray(a);
        bool inSlots = false;
        for (size_t i = 0; i < nslots; ++i) {
            if (slots[i] == a) {
                inSlots = true;
                if (!pass) slots[i] = nullptr;
            }
        }
        if (inSlots && pass) {
            if (g_top != &g_base) linkArray(g_top, a);
        } else {
            mxDestroyArray(a);
        }
    }

    // Memory.
    while (s->blocks.next != &s->blocks) {
        Block* b = s->blocks.next;
        unlinkBlock(b);
        --g_liveBlocks;
        std::free(b);
    }
    delete s;
}

VORNALEK_MX_EXPORT int mxHostScopeDepth(void) { return vornalek::mx::g_top->depth; }

VORNALEK_MX_EXPORT size_t mxHostLiveBlocks(void) { return vornalek::mx::g_liveBlocks; }

VORNALEK_MX_EXPORT size_t mxHostLiveArrays(void) { return vornalek::mx::g_liveArrays; }

VORNALEK_MX_EXPORT void mxHostFailAllocation(size_t n) {
    vornalek::mx::g_allocations = 0;
    vornalek::mx::g_refusedAllocation = n;
}

VORNALEK_MX_EXPORT size_t mxHostAllocationCount(void) { return vornalek::mx::g_allocations; }

}  // extern "C"
