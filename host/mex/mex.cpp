// SPDX-License-Identifier: MIT
// libmex: the host's call boundary (mexHostCall) and mexErrMsgTxt.
//
// mexErrMsgTxt ends a call with setjmp/longjmp rather than a C++ exception:
// on 32-bit Windows the module, libmex and libmx are separate DLLs built
// with a static runtime, and exceptions do not cross such boundaries, while
// longjmp through frames that hold no destructors does. The module is plain
// procedural code, so the frames it skips have none.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gateway/host_interface.h"
#include "host/include/mex_call.h"
#include "host/include/mx_api.h"
#include "host/mx/call_scope.h"
#include "host/mx/export.h"

namespace {

// One call in progress. Lives in mexHostCall's frame, which a longjmp never
// leaves.
struct CallFrame {
    std::jmp_buf jump;
    CallFrame* outer;
    mexFunctionHandle fn;
    int nlhs;
    mxArray** plhs;
    int nrhs;
    const mxArray** prhs;
    std::string message;  // the text raised, copied by mexErrMsgTxt
};

CallFrame* g_innermost = nullptr;
std::string g_result;  // text returned by the last mexHostCall that failed

// The only frame that setjmp returns into: no locals, nothing to destroy,
// nothing changed between setjmp and longjmp.
int runGuarded(CallFrame* frame) {
    if (setjmp(frame->jump) != 0) return 1;
    frame->fn(frame->nlhs, frame->plhs, frame->nrhs, frame->prhs);
    return 0;
}

}  // namespace

extern "C" {

VORNALEK_MEX_EXPORT void mexErrMsgTxt(const char* msg) {
    if (msg == nullptr) msg = "";
    if (g_innermost == nullptr) {
        std::fputs(msg, stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        std::abort();
    }
    g_innermost->message.assign(msg);
    std::longjmp(g_innermost->jump, 1);
}

VORNALEK_MEX_EXPORT const char* mexHostCall(mexFunctionHandle fn, int nlhs, mxArray* plhs[],
                                            int nrhs, const mxArray* prhs[]) {
    CallFrame frame;
    frame.outer = g_innermost;
    frame.fn = fn;
    frame.nlhs = nlhs;
    frame.plhs = plhs;
    frame.nrhs = nrhs;
    frame.prhs = prhs;

    g_innermost = &frame;
    mxHostOpenScope();
    int raised = runGuarded(&frame);
    g_innermost = frame.outer;

    // Slots that may pass to the caller: plhs[0 .. max(nlhs, 1) - 1]; for an
    // engine call (nlhs < 0) only plhs[0], since plhs[1] holds a SimStruct.
    size_t slots = nlhs > 1 ? static_cast<size_t>(nlhs) : 1;
    mxHostCloseScope(plhs, plhs == nullptr ? 0 : slots, raised ? 0 : 1);

    if (!raised) return nullptr;
    g_result.swap(frame.message);
    return g_result.c_str();
}

}  // extern "C"
