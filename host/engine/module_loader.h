// SPDX-License-Identifier: MIT
// Loading a module file and finding its export mexFunction: dlopen/dlsym,
// or LoadLibrary/GetProcAddress on Windows.
#ifndef VORNALEK_ENGINE_MODULE_LOADER_H
#define VORNALEK_ENGINE_MODULE_LOADER_H

#include <stdexcept>
#include <string>

#include "host/engine/call_boundary.h"

namespace vornalek::engine {

class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name the host gives a block of the module at `path`: the file's base
// name without its extension ("dir/vornalek.mexa64" gives "vornalek").
std::string moduleBlockName(const std::string& path);

// A loaded module; unloaded when destroyed.
class Module {
public:
    // Throws ModuleError when the file cannot be loaded or has no
    // mexFunction export.
    explicit Module(const std::string& path);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();

    MexEntry entry() const { return entry_; }
    const std::string& path() const { return path_; }
    const std::string& blockName() const { return blockName_; }

private:
    std::string path_;
    std::string blockName_;
    void* handle_ = nullptr;
    MexEntry entry_ = nullptr;
};

}  // namespace vornalek::engine

#endif
