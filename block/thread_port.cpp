// SPDX-License-Identifier: MIT
// Threads, a lock and its signals over std::thread or the Windows API (see
// thread_port.h). std::thread reports a thread it cannot start with an
// exception, which is caught here: none leaves the module.
#include "block/thread_port.h"

#if defined(__linux__)
#include <sched.h>
#endif
#if !defined(_WIN32)
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

#if defined(_WIN32)

namespace {

DWORD WINAPI portThreadEntry(LPVOID parameter) {
    PortThread* thread = static_cast<PortThread*>(parameter);
    thread->run(thread->argument);
    return 0;
}

}  // namespace

void portSyncInit(PortSync* sync) {
    InitializeSRWLock(&sync->lock);
    InitializeConditionVariable(&sync->workers);
    InitializeConditionVariable(&sync->caller);
}
void portSyncDestroy(PortSync*) {}
void portLock(PortSync* sync) { AcquireSRWLockExclusive(&sync->lock); }
void portUnlock(PortSync* sync) { ReleaseSRWLockExclusive(&sync->lock); }
void portWaitWorkers(PortSync* sync) {
    SleepConditionVariableSRW(&sync->workers, &sync->lock, INFINITE, 0);
}
void portWaitCaller(PortSync* sync) {
    SleepConditionVariableSRW(&sync->caller, &sync->lock, INFINITE, 0);
}
void portWakeWorkers(PortSync* sync) { WakeAllConditionVariable(&sync->workers); }
void portWakeWorker(PortSync* sync) { WakeConditionVariable(&sync->workers); }
void portWakeCaller(PortSync* sync) { WakeAllConditionVariable(&sync->caller); }

bool portThreadStart(PortThread* thread, PortThreadRun run, void* argument) {
    thread->run = run;
    thread->argument = argument;
    thread->handle = CreateThread(nullptr, 0, portThreadEntry, thread, 0, nullptr);
    return thread->handle != nullptr;
}

void portThreadJoin(PortThread* thread) {
    WaitForSingleObject(thread->handle, INFINITE);
    CloseHandle(thread->handle);
    thread->handle = nullptr;
}

unsigned portProcessorCount() {
    // The processors of the process's affinity mask, when it has one.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        unsigned count = 0;
        for (; process != 0; process &= process - 1) ++count;
        return count;
    }
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? static_cast<unsigned>(info.dwNumberOfProcessors) : 1u;
}

#else

// The lock is held through the standard mutex's own calls, so that a wait
// can take it over for its duration and hand it back.
void portSyncInit(PortSync*) {}
void portSyncDestroy(PortSync*) {}
void portLock(PortSync* sync) { sync->lock.lock(); }
void portUnlock(PortSync* sync) { sync->lock.unlock(); }
void portWaitWorkers(PortSync* sync) {
    std::unique_lock<std::mutex> held(sync->lock, std::adopt_lock);
    sync->workers.wait(held);
    held.release();
}
void portWaitCaller(PortSync* sync) {
    std::unique_lock<std::mutex> held(sync->lock, std::adopt_lock);
    sync->caller.wait(held);
    held.release();
}
void portWakeWorkers(PortSync* sync) { sync->workers.notify_all(); }
void portWakeWorker(PortSync* sync) { sync->workers.notify_one(); }
void portWakeCaller(PortSync* sync) { sync->caller.notify_all(); }

bool portThreadStart(PortThread* thread, PortThreadRun run, void* argument) {
    thread->run = run;
    thread->argument = argument;
    // The new thread inherits the mask in force when it is created.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    const bool masked = pthread_sigmask(SIG_SETMASK, &all, &previous) == 0;
    bool started = masked;
    if (masked) {
        try {
            thread->thread = std::thread(run, argument);
        } catch (...) {
            started = false;
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    return started;
}

void portThreadJoin(PortThread* thread) {
    try {
        if (thread->thread.joinable()) thread->thread.join();
    } catch (...) {
        // join fails only on a thread that is not joinable, checked above.
    }
}

unsigned portProcessorCount() {
#if defined(__linux__)
    // The processors this process may run on (taskset, cgroup cpusets),
    // when the set fits the standard mask; else those online.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1u;
}

#endif
