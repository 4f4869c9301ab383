// SPDX-License-Identifier: MIT
// The counter behind the block's fault seam in the test build: counts the
// calls of each kind and answers which one fails. Only the block's calling
// thread makes seam calls: the writer's workers make none.
//
// A host process that cannot call the control functions (the test bench
// running the fault module) arms the seam through its environment:
// VORNALEK_SEAM_FAIL=allocation:N, stream:N or thread:N makes call N of that kind
// fail, unless a control function was called first.
#include "faults/seam_control.h"

#include <cstdlib>
#include <cstring>

#include "block/io_seam.h"

namespace {

const int kKinds = 3;  // SEAM_ALLOCATION, SEAM_STREAM, SEAM_THREAD

int64_t g_calls[kKinds] = {0, 0, 0};
int g_kind = -1;  // the kind whose call fails or is acted on; -1: none
int64_t g_call = 0;
SeamAction g_action = nullptr;
void* g_context = nullptr;

bool g_armed = false;  // by a control function or from the environment

void restart(int kind, int64_t n, SeamAction action, void* context) {
    g_armed = true;
    for (int64_t& c : g_calls) c = 0;
    g_kind = kind;
    g_call = n;
    g_action = action;
    g_context = context;
}

void armFromEnvironment() {
    g_armed = true;
    const char* setting = std::getenv("VORNALEK_SEAM_FAIL");
    if (setting == nullptr) return;
    const char* colon = std::strchr(setting, ':');
    if (colon == nullptr) return;
    const size_t length = static_cast<size_t>(colon - setting);
    int kind = -1;
    if (length == 10 && std::strncmp(setting, "allocation", length) == 0) kind = SEAM_ALLOCATION;
    if (length == 6 && std::strncmp(setting, "stream", length) == 0) kind = SEAM_STREAM;
    if (length == 6 && std::strncmp(setting, "thread", length) == 0) kind = SEAM_THREAD;
    const long long n = std::strtoll(colon + 1, nullptr, 10);
    if (kind >= 0 && n > 0) restart(kind, n, nullptr, nullptr);
}

}  // namespace

extern "C" {

bool blockSeamRefuses(int kind) {
    if (!g_armed) armFromEnvironment();
    if (kind < 0 || kind >= kKinds) return false;
    const int64_t call = ++g_calls[kind];
    if (kind != g_kind || call != g_call) return false;
    if (g_action == nullptr) return true;
    g_action(g_context);
    return false;
}

void blockSeamFailCall(int kind, int64_t n) { restart(kind, n, nullptr, nullptr); }

void blockSeamActBeforeCall(int kind, int64_t n, SeamAction action, void* context) {
    restart(kind, n, action, context);
}

int64_t blockSeamCalls(int kind) { return kind >= 0 && kind < kKinds ? g_calls[kind] : 0; }

}  // extern "C"
