// SPDX-License-Identifier: MIT
// Module loading through the platform's dynamic loader.
#include "host/engine/module_loader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vornalek::engine {

std::string moduleBlockName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

#if defined(_WIN32)

namespace {

std::string lastErrorText() {
    const DWORD code = GetLastError();
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result =
        length > 0 && text ? std::string(text, length) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!result.empty() &&
           (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
        result.pop_back();
    }
    return result;
}

}  // namespace

Module::Module(const std::string& path) : path_(path), blockName_(moduleBlockName(path)) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) throw ModuleError("Cannot load the module " + path + ": " + lastErrorText());
    FARPROC symbol = GetProcAddress(module, "mexFunction");
    if (!symbol) {
        FreeLibrary(module);
        throw ModuleError("The module " + path + " has no export mexFunction");
    }
    handle_ = module;
    entry_ = reinterpret_cast<MexEntry>(reinterpret_cast<void (*)(void)>(symbol));
}

Module::~Module() { FreeLibrary(static_cast<HMODULE>(handle_)); }

#else

Module::Module(const std::string& path) : path_(path), blockName_(moduleBlockName(path)) {
    // dlopen searches the library path for a name without a slash; a module
    // file is always meant relative to the current directory.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    errno = 0;
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // The loader's text may name another reason ("No such file or
        // directory") when an allocation of its own failed; the allocator's
        // errno tells the true one.
        const bool noMemory = errno == ENOMEM;
        const char* why = dlerror();
        const std::string text = why ? why : "unknown error";
        if (noMemory && text.find(std::strerror(ENOMEM)) == std::string::npos)
            throw ModuleError("Cannot load the module " + path + ": out of memory");
        throw ModuleError("Cannot load the module " + path + ": " + text);
    }
    dlerror();
    void* symbol = dlsym(handle_, "mexFunction");
    if (!symbol) {
        dlclose(handle_);
        throw ModuleError("The module " + path + " has no export mexFunction");
    }
    entry_ = reinterpret_cast<MexEntry>(symbol);
}

Module::~Module() { dlclose(handle_); }

#endif

}  // namespace vornalek::engine
