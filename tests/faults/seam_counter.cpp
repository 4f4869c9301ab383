// SPDX-License-Identifier: MIT
// The counter behind the block's fault seam in the test build: counts the
// calls of each kind, answers which one fails and keeps whether that call
// was one the block marks benign. Only the block's calling thread makes
// seam calls: the writer's workers make none.
//
// A host process that cannot call the control functions (the test bench
// running the fault module) arms the seam through its environment:
// VORNALEK_SEAM_FAIL=allocation:N, stream:N or thread:N makes call N of that
// kind fail, unless a control function was called first. There
// VORNALEK_SEAM_REPORT=FILE has the counter write after each call what the
// control functions would tell (seam_report.h).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "block/io_seam.h"
#include "faults/seam_control.h"
#include "faults/seam_report.h"

namespace {

int64_t g_calls[SEAM_REPORT_KINDS] = {0, 0, 0};
int g_kind = -1;  // the kind whose call fails or is acted on; -1: none
int64_t g_call = 0;
SeamAction g_action = nullptr;
void* g_context = nullptr;
int g_refusal = SEAM_NOT_REFUSED;

bool g_armed = false;            // by a control function or from the environment
const char* g_report = nullptr;  // the report file, when armed from the environment

void restart(int kind, int64_t n, SeamAction action, void* context) {
    g_armed = true;
    for (int64_t& c : g_calls) c = 0;
    g_kind = kind;
    g_call = n;
    g_action = action;
    g_context = context;
    g_refusal = SEAM_NOT_REFUSED;
    g_report = nullptr;
}

void armFromEnvironment() {
    g_armed = true;
    const char* setting = std::getenv("VORNALEK_SEAM_FAIL");
    if (setting != nullptr) {
        const char* colon = std::strchr(setting, ':');
        int kind = -1;
        long long n = 0;
        if (colon != nullptr) {
            const auto length = static_cast<size_t>(colon - setting);
            for (int k = 0; k < SEAM_REPORT_KINDS; ++k) {
                if (length == std::strlen(kSeamKindNames[k]) &&
                    std::strncmp(setting, kSeamKindNames[k], length) == 0) {
                    kind = k;
                }
            }
            n = std::strtoll(colon + 1, nullptr, 10);
        }
        if (kind >= 0 && n > 0) restart(kind, n, nullptr, nullptr);
    }
    g_report = std::getenv("VORNALEK_SEAM_REPORT");
}

// The report file written anew: the calls of each kind and the refusal.
// Plain system calls, so that the report itself allocates nothing.
void writeReport() {
    if (g_report == nullptr || *g_report == '\0') return;
    char text[256];
    const int length = std::snprintf(
        text, sizeof text, "%s %lld\n%s %lld\n%s %lld\nrefused %s\n", kSeamKindNames[0],
        static_cast<long long>(g_calls[0]), kSeamKindNames[1], static_cast<long long>(g_calls[1]),
        kSeamKindNames[2], static_cast<long long>(g_calls[2]), kSeamRefusalNames[g_refusal]);
    const int fd = open(g_report, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (length > 0) {
        // A report cut short does not parse: the test that reads it fails.
        const ssize_t written = write(fd, text, static_cast<size_t>(length));
        static_cast<void>(written);
    }
    close(fd);
}

}  // namespace

// Called at each refusal, before the block sees it: the one place to stop
// a debugger at (break blockSeamRefusing), so that the run of a fault loop
// that failed is gone through again in one step.
extern "C" __attribute__((noinline)) void blockSeamRefusing(int kind, int64_t call, bool benign) {
    // Kept apart and kept whole by the optimizer, so that the breakpoint
    // holds in every build.
    asm volatile("" : : "r"(kind), "r"(call), "r"(benign) : "memory");
}

namespace {

bool refuses(int kind, bool benign) {
    if (kind < 0 || kind >= SEAM_REPORT_KINDS) return false;
    const int64_t call = ++g_calls[kind];
    if (kind != g_kind || call != g_call) return false;
    if (g_action != nullptr) {
        g_action(g_context);
        return false;
    }
    g_refusal = benign ? SEAM_REFUSED_BENIGN : SEAM_REFUSED;
    blockSeamRefusing(kind, call, benign);
    return true;
}

}  // namespace

extern "C" {

bool blockSeamRefuses(int kind, bool benign) {
    if (!g_armed) armFromEnvironment();
    const bool refused = refuses(kind, benign);
    writeReport();
    return refused;
}

void blockSeamFailCall(int kind, int64_t n) { restart(kind, n, nullptr, nullptr); }

void blockSeamActBeforeCall(int kind, int64_t n, SeamAction action, void* context) {
    restart(kind, n, action, context);
}

int64_t blockSeamCalls(int kind) {
    return kind >= 0 && kind < SEAM_REPORT_KINDS ? g_calls[kind] : 0;
}

int blockSeamRefusal(void) { return g_refusal; }

}  // extern "C"
