// SPDX-License-Identifier: MIT
// An allocator to preload (LD_PRELOAD) under a program: the K-th call of
// malloc or calloc from the start of main on fails with ENOMEM, every other
// call goes to the C library. Allocations of the loader and of static
// constructors, which run before main and which no program can answer with
// a message, are not counted. K comes from VORNALEK_FAIL_ALLOC (counted
// from 1); when VORNALEK_FAIL_ALLOC_MARK names a file, that file is created
// at the moment the failure is injected, so a caller can tell whether K was
// reached at all.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

// The C library's own allocator, under the names it exports for this use.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void* __libc_malloc(std::size_t size);
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);

namespace {

std::atomic<long> calls{0};
std::atomic<bool> inMain{false};

using MainFunction = int (*)(int, char**, char**);
MainFunction programMain = nullptr;

int countingMain(int argc, char** argv, char** envp) {
    inMain = true;
    return programMain(argc, argv, envp);
}

// The call number to fail, read once; 0 fails none. Parsed by hand, since
// this runs inside malloc.
long failingCall() {
    static const long k = [] {
        const char* text = std::getenv("VORNALEK_FAIL_ALLOC");
        long value = 0;
        for (; text != nullptr && *text >= '0' && *text <= '9'; ++text) {
            if (value > 100000000) return 0L;
            value = value * 10 + (*text - '0');
        }
        return value;
    }();
    return k;
}

bool failThisCall() {
    if (!inMain) return false;
    const long k = failingCall();
    if (k == 0 || calls.fetch_add(1) + 1 != k) return false;
    if (const char* mark = std::getenv("VORNALEK_FAIL_ALLOC_MARK")) {
        const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) close(fd);
    }
    errno = ENOMEM;
    return true;
}

}  // namespace

extern "C" void* malloc(std::size_t size) { return failThisCall() ? nullptr : __libc_malloc(size); }

extern "C" void* calloc(std::size_t count, std::size_t size) {
    return failThisCall() ? nullptr : __libc_calloc(count, size);
}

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
