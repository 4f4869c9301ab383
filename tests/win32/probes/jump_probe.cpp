// Loads the probe module with LoadLibrary, as the engine loads a MEX
// module, and runs it through the probe host: calls that end in probeRaise
// from several depths, between calls that return. Prints one line per
// call; exit status 0 when every call ended as expected.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "jump_host.h"

int main() {
    HMODULE module = LoadLibraryA("jump_module.dll");
    if (module == nullptr) {
        std::printf("LoadLibrary failed\n");
        return 1;
    }
    FARPROC entry = GetProcAddress(module, "probeEntry");
    if (entry == nullptr) {
        std::printf("no probeEntry\n");
        return 1;
    }
    probeEntryFn fn = reinterpret_cast<probeEntryFn>(reinterpret_cast<void (*)()>(entry));

    struct Step {
        int depth;
        int raise;
    };
    const Step steps[] = {{0, 1}, {1, 0}, {3, 1}, {200, 1}, {5, 0}, {0, 1}};
    int failures = 0;
    for (const Step& step : steps) {
        const char* raised = probeCall(fn, step.depth, step.raise);
        bool ok = step.raise != 0
                      ? raised != nullptr && std::strcmp(raised, "raised by the module") == 0
                      : raised == nullptr;
        std::printf("depth %d: %s\n", step.depth, raised != nullptr ? raised : "returned");
        if (!ok) ++failures;
    }
    FreeLibrary(module);
    return failures == 0 ? 0 : 1;
}
