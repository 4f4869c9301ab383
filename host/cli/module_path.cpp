// SPDX-License-Identifier: MIT
// The default module path, from the location of the running executable:
// beside it in a build tree, in ../lib/vornalek in an installed tree; the
// manual page beside it in a build tree.
#include "host/cli/module_path.h"

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace vornalek::cli {

namespace {

std::filesystem::path executablePath(const char* argv0) {
#if defined(_WIN32)
    char buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH) return std::filesystem::path(std::string(buffer, length));
#else
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
#endif
    return std::filesystem::path(argv0 ? argv0 : "");
}

}  // namespace

const char* moduleFileName() {
#if defined(_WIN64)
    return "vornalek.mexw64";
#elif defined(_WIN32)
    return "vornalek.mexw32";
#else
    return "vornalek.mexa64";
#endif
}

std::string defaultModulePath(const char* argv0) {
    const std::filesystem::path folder = executablePath(argv0).parent_path();
    const std::filesystem::path beside = folder / moduleFileName();
    const std::filesystem::path installed = folder / ".." / "lib" / "vornalek" / moduleFileName();
    std::error_code error;
    if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) {
        return installed.lexically_normal().string();
    }
    return beside.string();
}

std::string manualPageCommand(const char* argv0) {
    const std::filesystem::path page = executablePath(argv0).parent_path() / "vornalek-sim.1";
    std::error_code error;
    if (std::filesystem::is_regular_file(page, error)) return "man -l " + page.string();
    return "man vornalek-sim";
}

}  // namespace vornalek::cli
