// SPDX-License-Identifier: MIT
// File identity through std::filesystem, symbolic links followed by hand so
// that a dangling one still names the file it would create; the process's
// mapped files read from /proc/self/maps.
#include "host/preflight/same_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vornalek::preflight {

namespace {

namespace fs = std::filesystem;

// More links than this in a chain is a loop; the name is taken as it is.
constexpr int kMostLinks = 40;

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The name a chain of symbolic links ends in: `path` itself unless it is a
// link, else what the last link of the chain names (relative targets read
// from the folder of their link).
fs::path endOfLinks(fs::path path) {
    std::error_code error;
    for (int i = 0; i < kMostLinks; ++i) {
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : folderOf(path) / target;
    }
    return path;
}

// The folder of a file that does not exist, as one name: canonical when the
// folder exists, else the absolute name made plain.
fs::path folderKey(const fs::path& file) {
    std::error_code error;
    const fs::path folder = folderOf(file);
    fs::path key = fs::weakly_canonical(folder, error);
    if (error) key = fs::absolute(folder, error);
    // The part that does not exist is left as written: made plain, and
    // without the separator that "nodir/." leaves at its end.
    key = key.lexically_normal();
    if (key.filename().empty() && key.has_parent_path() && key != key.root_path())
        key = key.parent_path();
    return key;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    const bool aExists = fs::exists(a, error);
    const bool bExists = fs::exists(b, error);
    if (aExists && bExists) return fs::equivalent(a, b, error);
    if (aExists || bExists) return false;
    const fs::path endA = endOfLinks(a);
    const fs::path endB = endOfLinks(b);
    if (endA.filename().empty() || endA.filename() != endB.filename()) return false;
    return folderKey(endA) == folderKey(endB);
}

std::vector<std::string> loadedFiles() {
    std::vector<std::string> files;
#if defined(__linux__)
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // address perms offset device inode path; the path is the rest of
        // the line from its first '/'.
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        std::string path = line.substr(slash);
        constexpr const char kDeleted[] = " (deleted)";
        if (path.size() > sizeof kDeleted - 1 &&
            path.compare(path.size() - (sizeof kDeleted - 1), sizeof kDeleted - 1, kDeleted) == 0)
            continue;
        if (std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(std::move(path));
    }
#endif
    return files;
}

}  // namespace vornalek::preflight
