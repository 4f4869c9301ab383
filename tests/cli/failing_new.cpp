// SPDX-License-Identifier: MIT
// Preloaded into vornalek-sim by the allocation-failure test: the K-th call
// of operator new made from main on (K from the environment variable
// VORNALEK_FAIL_NEW, counted from 1) fails as it does when memory runs
// out, by throwing std::bad_alloc (the nothrow forms return null). Every
// other call allocates as usual. When VORNALEK_FAIL_NEW_MARK names a file,
// that file is made at the moment the failure is injected, so that a
// caller can tell whether the K-th call came at all. Allocations of static initialization,
// before main, are not counted: no program can report those.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {

using Main = int (*)(int, char**, char**);
using StartMain = int (*)(Main, int, char**, void (*)(), void (*)(), void (*)(), void*);

Main programMain = nullptr;
bool armed = false;

int countingMain(int argc, char** argv, char** envp) {
    armed = true;
    return programMain(argc, argv, envp);
}

long failingCall() {
    static const long k = [] {
        const char* text = std::getenv("VORNALEK_FAIL_NEW");
        return text ? std::strtol(text, nullptr, 10) : 0L;
    }();
    return k;
}

long calls = 0;

bool failsNow() {
    if (!armed || ++calls != failingCall()) return false;
    if (const char* mark = std::getenv("VORNALEK_FAIL_NEW_MARK")) {
        const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) close(fd);
    }
    return true;
}

void* allocate(std::size_t size) {
    if (failsNow()) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// glibc starts every program here; static initialization runs inside, and
// then main, which is wrapped to start the count. The name is glibc's.
extern "C" int __libc_start_main(  // NOLINT(bugprone-reserved-identifier)
    Main main, int argc, char** argv, void (*init)(), void (*fini)(), void (*rtldFini)(),
    void* stackEnd) {
    auto start = reinterpret_cast<StartMain>(dlsym(RTLD_NEXT, "__libc_start_main"));
    programMain = main;
    return start(countingMain, argc, argv, init, fini, rtldFini, stackEnd);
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
