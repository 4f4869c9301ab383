// SPDX-License-Identifier: MIT
// Loading the module file once per test process.
#include "module/loaded_module.h"

#include <dlfcn.h>

#include <cstdio>

namespace vornalek::test {

// Loads the module through a function-local static, so dlopen and dlsym run on the first call only
// and later calls get the cached result, a null one included.
const char* modulePath() { return VORNALEK_MODULE_PATH; }

mexFunctionHandle moduleMexFunction() {
    static const mexFunctionHandle fn = [] {
        // RTLD_NOW makes an unresolved symbol fail here, with a dlerror text, and not in some
        // later call.
        void* handle = dlopen(modulePath(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "cannot load %s: %s\n", modulePath(), dlerror());
            return mexFunctionHandle{};
        }
        void* symbol = dlsym(handle, "mexFunction");
        if (!symbol) {
            std::fprintf(stderr, "no mexFunction in %s\n", modulePath());
            return mexFunctionHandle{};
        }
        return reinterpret_cast<mexFunctionHandle>(symbol);
    }();
    return fn;
}

}  // namespace vornalek::test
