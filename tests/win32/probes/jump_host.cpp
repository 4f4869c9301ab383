// The call boundary of the probe host DLL: setjmp in probeCall, longjmp in
// probeRaise, with the module's frames in between, as in libmex.
#include "jump_host.h"

#include <csetjmp>

namespace {

std::jmp_buf* g_jump = nullptr;
const char* g_message = nullptr;

int runGuarded(std::jmp_buf* jump, probeEntryFn fn, int depth, int raise) {
    if (setjmp(*jump) != 0) return 1;
    fn(depth, raise);
    return 0;
}

}  // namespace

extern "C" {

const char* probeCall(probeEntryFn fn, int depth, int raise) {
    std::jmp_buf jump;
    std::jmp_buf* outer = g_jump;
    g_jump = &jump;
    g_message = nullptr;
    int raised = runGuarded(&jump, fn, depth, raise);
    g_jump = outer;
    return raised != 0 ? g_message : nullptr;
}

void probeRaise(const char* msg) {
    g_message = msg;
    std::longjmp(*g_jump, 1);
}

}  // extern "C"
