// SPDX-License-Identifier: MIT
// An allocator to preload (LD_PRELOAD) under a program, that fails one
// allocation made from the start of main on, as allocations fail when
// memory runs out:
//   VORNALEK_FAIL_ALLOC=K  the K-th call of malloc or calloc returns null
//                          with errno ENOMEM;
//   VORNALEK_FAIL_NEW=K    the K-th call of operator new throws
//                          std::bad_alloc (the nothrow forms return null).
// K counts from 1; unset or 0 fails nothing. Every other call goes to the C
// library (operator new through malloc, and so counted as a malloc too).
// Allocations of the loader and of static constructors, which run before
// main and which no program can answer with a message, are not counted.
// When VORNALEK_FAIL_ALLOC_MARK or VORNALEK_FAIL_NEW_MARK names a file, that
// file is made at the moment the failure is injected, so that a caller can
// tell whether the K-th call came at all.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// The C library's own allocator, under the names it exports for this use.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void* __libc_malloc(std::size_t size);
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);

namespace {

using MainFunction = int (*)(int, char**, char**);
MainFunction programMain = nullptr;
std::atomic<bool> inMain{false};

int countingMain(int argc, char** argv, char** envp) {
    inMain = true;
    return programMain(argc, argv, envp);
}

// The call number that a variable names, read once; 0 fails none. Parsed
// by hand, since this runs inside malloc.
long callNumber(const char* variable) {
    const char* text = std::getenv(variable);
    long value = 0;
    for (; text != nullptr && *text >= '0' && *text <= '9'; ++text) {
        if (value > 100000000) return 0;
        value = value * 10 + (*text - '0');
    }
    return value;
}

// One kind of allocation: its count, its call to fail and its mark file.
struct Counter {
    const char* callVariable;
    const char* markVariable;
    std::atomic<long> calls{0};
    std::atomic<long> failing{-1};  // the call to fail, -1 until read

    bool failsNow() {
        if (!inMain) return false;
        long k = failing.load();
        if (k < 0) {
            k = callNumber(callVariable);
            failing.store(k);
        }
        if (k == 0 || calls.fetch_add(1) + 1 != k) return false;
        if (const char* mark = std::getenv(markVariable)) {
            const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) close(fd);
        }
        return true;
    }
};

Counter mallocCalls{"VORNALEK_FAIL_ALLOC", "VORNALEK_FAIL_ALLOC_MARK"};
Counter newCalls{"VORNALEK_FAIL_NEW", "VORNALEK_FAIL_NEW_MARK"};

void* allocate(std::size_t size) {
    if (newCalls.failsNow()) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    if (mallocCalls.failsNow()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    if (mallocCalls.failsNow()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

void* operator new(std::size_t size) {
    void* p = allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* operator new[](std::size_t size) {
    void* p = allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// The C library's start of a program, which calls main after the static
// constructors: main is wrapped so that counting begins there.
using StartFunction = int (*)(MainFunction, int, char**, void (*)(), void (*)(), void (*)(), void*);

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __libc_start_main(MainFunction main, int argc, char** argv, void (*init)(),
                                 void (*fini)(), void (*rtldFini)(), void* stackEnd) {
    programMain = main;
    const auto start = reinterpret_cast<StartFunction>(dlsym(RTLD_NEXT, "__libc_start_main"));
    return start(countingMain, argc, argv, init, fini, rtldFini, stackEnd);
}
