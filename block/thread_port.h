// SPDX-License-Identifier: MIT
// The few thread operations the writer's pipeline needs, over std::thread
// where the toolchain has it and over the Windows API on Windows, whose
// 32-bit mingw toolchain (win32 thread model) has no std::thread: start and
// join a thread, one lock with two wake-up signals, the processor count.
// Nothing here calls the host.
#ifndef VORNALEK_THREAD_PORT_H
#define VORNALEK_THREAD_PORT_H

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

typedef void (*PortThreadRun)(void* argument);

struct PortThread {
    PortThreadRun run;
    void* argument;
#if defined(_WIN32)
    HANDLE handle;
#else
    std::thread thread;
#endif
};

// One lock and two signals: one the workers wait on, one the calling thread
// waits on. portSyncInit before any other use, portSyncDestroy after the
// last; the waits and wakes are called with the lock held.
struct PortSync {
#if defined(_WIN32)
    SRWLOCK lock;
    CONDITION_VARIABLE workers;
    CONDITION_VARIABLE caller;
#else
    std::mutex lock;
    std::condition_variable workers;
    std::condition_variable caller;
#endif
};

void portSyncInit(PortSync* sync);
void portSyncDestroy(PortSync* sync);
void portLock(PortSync* sync);
void portUnlock(PortSync* sync);
void portWaitWorkers(PortSync* sync);
void portWaitCaller(PortSync* sync);
void portWakeWorkers(PortSync* sync);
// Wakes one of the workers that wait, if any.
void portWakeWorker(PortSync* sync);
void portWakeCaller(PortSync* sync);

// Starts `run(argument)` on a new thread with every signal blocked, so that
// a signal meant for the host reaches the host's own threads. False when
// the thread could not be started; nothing is then left to join.
bool portThreadStart(PortThread* thread, PortThreadRun run, void* argument);

// Waits for a started thread to end.
void portThreadJoin(PortThread* thread);

// Processors this process may use: those of its affinity mask (Linux,
// Windows), else those online; at least 1.
unsigned portProcessorCount();

#endif
