// SPDX-License-Identifier: MIT
// Sizes calls whose host SimStruct lies at a high address: above 2 GiB for
// 32-bit Windows, where the probe is large-address aware and the handshake
// carries an address from 2^31 to 2^32 that the gateway must read back as a
// 32-bit unsigned integer; above 4 GiB for 64-bit Windows, where the address
// needs more than 32 bits. The records are placed in memory reserved from
// the top of the address space. The second host's name differs from the
// module's, so its call ends in mexErrMsgTxt, across libmex.dll and the
// module; the third call shows that calls work as before after that. Loads
// libmx.dll, libmex.dll and the module (vornalek.mexw32 or vornalek.mexw64)
// from the current folder and prints what each call did; exit status 0 when
// the records lay above the limit.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "gateway/host_interface.h"

namespace {

typedef void (*EntryFn)(int, mxArray**, int, const mxArray**);
typedef mxArray* (*CreateDoubleMatrixFn)(mwSize, mwSize, mxComplexity);
typedef double* (*GetPrFn)(const mxArray*);
typedef mxArray* (*CreateStringFn)(const char*);
typedef const char* (*HostCallFn)(EntryFn, int, mxArray**, int, const mxArray**);

// The host's records of one block, in one piece of memory.
struct Records {
    SimStruct ss;
    ssModelInfo info;
    ssInputPortRecord inputs[2];
    ssOutputPortRecord outputs[2];
};

int setInputPorts(void* arg, int32_t n) {
    Records* r = static_cast<Records*>(arg);
    if (n < 0 || n > 2) return 0;
    r->ss.sizes[SIZES_NUM_INPUT_PORTS] = n;
    r->ss.inputPorts = r->inputs;
    return 1;
}

int setOutputPorts(void* arg, int32_t n) {
    Records* r = static_cast<Records*>(arg);
    if (n < 0 || n > 2) return 0;
    r->ss.sizes[SIZES_NUM_OUTPUT_PORTS] = n;
    r->ss.outputPorts = r->outputs;
    return 1;
}

template <class Fn>
Fn symbol(HMODULE library, const char* name) {
    FARPROC p = library != nullptr ? GetProcAddress(library, name) : nullptr;
    if (p == nullptr) {
        std::printf("missing %s\n", name);
        std::exit(1);
    }
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(p));
}

const char* yesNo(bool b) { return b ? "yes" : "no"; }

#if defined(_WIN64)
const char* const kModule = ".\\vornalek.mexw64";
const char* const kLimitText = "2^32";
constexpr std::uintptr_t kLimit = std::uintptr_t{1} << 32;
#else
const char* const kModule = ".\\vornalek.mexw32";
const char* const kLimitText = "2^31";
constexpr std::uintptr_t kLimit = std::uintptr_t{1} << 31;
#endif

}  // namespace

int main() {
    HMODULE mx = LoadLibraryA(".\\libmx.dll");
    HMODULE mex = LoadLibraryA(".\\libmex.dll");
    HMODULE module = LoadLibraryA(kModule);
    const auto createDoubleMatrix = symbol<CreateDoubleMatrixFn>(mx, "mxCreateDoubleMatrix");
    const auto getPr = symbol<GetPrFn>(mx, "mxGetPr");
    const auto createString = symbol<CreateStringFn>(mx, "mxCreateString");
    const auto hostCall = symbol<HostCallFn>(mex, "mexHostCall");
    const auto entry = symbol<EntryFn>(module, "mexFunction");

    auto number = [&](double v) {
        mxArray* a = createDoubleMatrix(1, 1, mxREAL);
        getPr(a)[0] = v;
        return a;
    };
    mxArray* window = createDoubleMatrix(1, 2, mxREAL);
    getPr(window)[0] = 0.0;
    getPr(window)[1] = 1.0;
    const mxArray* params[6] = {
        number(2), window, number(0.25), createString("rec.txt"), createString("%g "), number(1)};
    mxArray* empty = createDoubleMatrix(0, 0, mxREAL);
    mxArray* flag = number(0);

    bool high = true;
    const char* const names[] = {"vornalek", "recorder", "vornalek"};
    for (const char* name : names) {
        void* memory = VirtualAlloc(nullptr, sizeof(Records),
                                    MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
        if (memory == nullptr) {
            std::printf("VirtualAlloc failed\n");
            return 1;
        }
        Records* r = new (memory) Records();
        r->ss.root = &r->ss;
        r->ss.modelName = name;
        r->ss.path = name;
        r->ss.mdlInfo = &r->info;
        r->info.simMode = 1;
        r->ss.setNumInputPorts = setInputPorts;
        r->ss.setNumInputPortsArg = r;
        r->ss.setNumOutputPorts = setOutputPorts;
        r->ss.setNumOutputPortsArg = r;
        r->ss.numParams = 6;
        r->ss.params = params;

        const auto address = reinterpret_cast<std::uintptr_t>(&r->ss);
        high = high && address >= kLimit;
        mxArray* handshake = createDoubleMatrix(2, 1, mxREAL);
        getPr(handshake)[0] = static_cast<double>(address);
        getPr(handshake)[1] = SIMSTRUCT_VERSION_LEVEL2;

        std::printf("host %s, SimStruct above %s: %s\n", name, kLimitText,
                    yesNo(address >= kLimit));
        const mxArray* prhs[4] = {empty, handshake, empty, flag};
        mxArray* plhs[1] = {nullptr};
        const char* raised = hostCall(entry, 1, plhs, 4, prhs);
        if (raised != nullptr) {
            std::printf("raised: %s\n", raised);
            continue;
        }
        std::printf("sizes vector:");
        for (int i = 0; i < SIZES_COUNT; ++i) std::printf(" %.17g", getPr(plhs[0])[i]);
        std::printf("\nrecord: version %d, input port width %d, data type %d\n",
                    static_cast<int>(r->ss.sizes[SIZES_VERSION]),
                    static_cast<int>(r->inputs[0].width), static_cast<int>(r->inputs[0].dataType));
        std::printf("installed: mdlStart %s, mdlOutputs %s, mdlTerminate %s\n",
                    yesNo(r->ss.methods.mdlStart != nullptr),
                    yesNo(r->ss.methods.mdlOutputs != nullptr),
                    yesNo(r->ss.methods.mdlTerminate != nullptr));
    }
    return high ? 0 : 1;
}
