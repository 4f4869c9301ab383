// The counter behind the block's fault seam in the test build: counts the
// calls of each kind and answers which one fails.
#include "faults/seam_control.h"

#include "block/io_seam.h"

namespace {

const int kKinds = 2;  // SEAM_ALLOCATION, SEAM_STREAM

int64_t g_calls[kKinds] = {0, 0};
int g_kind = -1;  // the kind whose call fails or is acted on; -1: none
int64_t g_call = 0;
SeamAction g_action = nullptr;
void* g_context = nullptr;

void restart(int kind, int64_t n, SeamAction action, void* context) {
    for (int64_t& c : g_calls) c = 0;
    g_kind = kind;
    g_call = n;
    g_action = action;
    g_context = context;
}

}  // namespace

extern "C" {

bool blockSeamRefuses(int kind) {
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

int64_t blockSeamCalls(int kind) {
    return kind >= 0 && kind < kKinds ? g_calls[kind] : 0;
}

}  // extern "C"
