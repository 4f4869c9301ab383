// SPDX-License-Identifier: MIT
// The module file beside vornalek_sim.mex, found through the dynamic
// loader's record of the file that holds this code.
#include "octave/module_path.h"

#include <dlfcn.h>

#include <filesystem>

namespace vornalek::octavehost {

namespace {

// Any object of this MEX file; its address tells the loader which file.
const char kAnchor = 0;

}  // namespace

std::string defaultModulePath() {
    Dl_info info{};
    std::filesystem::path folder;
    if (dladdr(&kAnchor, &info) != 0 && info.dli_fname != nullptr) {
        folder = std::filesystem::path(info.dli_fname).parent_path();
    }
    return (folder / "vornalek.mex").string();
}

}  // namespace vornalek::octavehost
