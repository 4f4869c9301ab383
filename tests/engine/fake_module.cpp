// SPDX-License-Identifier: MIT
// The fake module: a mexFunction that plays a minimal block and records
// every call it gets (see fake_module.h).
#include "engine/fake_module.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "gateway/host_interface.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

FakeScript g_script{-1, 1, 0, 6, 2, 0, 0.1, 0.0, 0};
std::string g_log;
std::map<const SimStruct*, int> g_blocks;
std::map<int, int> g_counts;

void record(const std::string& entry) {
    if (!g_log.empty()) g_log += ' ';
    g_log += entry;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// True when this call of the flag is the one to fail.
bool failsNow(int flag) {
    const int n = ++g_counts[flag];
    return flag == g_script.failFlag && n == g_script.failAt;
}

void fail(SimStruct* S) {
    if (g_script.raise) mexErrMsgTxt("fake raised");
    ssSetErrorStatus(S, "fake failure");
}

void sizes(SimStruct* S) {
    const int id = g_blocks.emplace(S, static_cast<int>(g_blocks.size())).first->second;
    record(std::to_string(id) + ":sizes");
    if (failsNow(0)) fail(S);
    ssSetNumSFcnParams(S, g_script.declaredParams);
    if (ssGetSFcnParamsCount(S) != g_script.declaredParams) return;
    if (!ssSetNumInputPorts(S, 1)) return;
    ssSetInputPortWidth(S, 0, g_script.width);
    ssSetInputPortDataType(S, 0, g_script.dataType);
    if (!ssSetNumOutputPorts(S, 0)) return;
    ssSetNumSampleTimes(S, 1);
    ssSetNumPWork(S, 1);
}

// Records an engine call. Kept apart from fail(), which may leave through
// longjmp: no object with a destructor is alive there.
void logEngineCall(SimStruct* S, int flag) {
    std::string entry = std::to_string(g_blocks[S]) + ":" + std::to_string(flag);
    if (flag == 101) {
        ssSetSampleTime(S, 0, g_script.sampleTime * (g_blocks[S] + 1));
        ssSetOffsetTime(S, 0, g_script.offsetTime);
    }
    if (flag == 104) {
        entry += "@" + number(ssGetT(S));
        if (ssGetInputPortDataType(S, 0) == 0) {
            const void* const* signal = ssGetInputPortSignalPtrs(S, 0);
            entry += "[";
            for (int c = 0; c < ssGetInputPortWidth(S, 0); ++c) {
                double v;
                std::memcpy(&v, signal[c], sizeof v);
                entry += (c ? "," : "") + number(v);
            }
            entry += "]";
        }
    }
    record(entry);
}

void engine(SimStruct* S, int flag) {
    logEngineCall(S, flag);
    if (failsNow(flag)) fail(S);
    if (flag == 107 && g_script.failTerminate) ssSetErrorStatus(S, "terminate failure");
}

}  // namespace

FAKE_EXPORT void fakeModuleReset(const FakeScript* script) {
    g_script = *script;
    g_log.clear();
    g_blocks.clear();
    g_counts.clear();
}

FAKE_EXPORT const char* fakeModuleLog(void) { return g_log.c_str(); }

FAKE_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < 4) mexErrMsgTxt("fake: too few arguments");
    if (nlhs < 0) {
        engine(reinterpret_cast<SimStruct*>(plhs[1]), static_cast<int>(mxGetPr(prhs[3])[0]));
        return;
    }
    // Sizes call: the handshake carries the record's address.
    const double address = mxGetPr(prhs[1])[0];
    sizes(reinterpret_cast<SimStruct*>(static_cast<std::uintptr_t>(address)));
}
