// SPDX-License-Identifier: MIT
// The data file's folder and the file itself, looked at with stat and
// access: nothing is opened or created. A FIFO alone is opened, without
// waiting, to learn whether it has a reader.
#include "host/preflight/data_file_check.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "host/literal/describe_array.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vornalek::preflight {

using cli::describeBriefly;

namespace {

// The most bytes one character array element takes in the host's encoding.
constexpr std::size_t kBytesPerCharacter = 4;

std::string reason(int error) { return std::strerror(error); }

bool isSeparator(char ch) {
#if defined(_WIN32)
    return ch == '/' || ch == '\\';
#else
    return ch == '/';
#endif
}

// The folder part of a file name: "." for a bare name, "/" for a name
// right under the root.
std::string folderOf(const std::string& name) {
    std::size_t end = name.size();
    while (end > 0 && !isSeparator(name[end - 1])) --end;
    if (end == 0) return ".";
    std::string folder = name.substr(0, end);
    while (folder.size() > 1 && isSeparator(folder.back())) folder.pop_back();
#if defined(_WIN32)
    // "C:" alone names the drive's current folder; "C:\" its root.
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
#endif
    return folder;
}

}  // namespace

std::optional<std::string> blockText(const mxArray* param) {
    if (!param || !mxIsChar(param)) return std::nullopt;
    const std::size_t length = arrayCount(mxGetNumberOfElements(param));
    // Room for every character in the host's multi-byte encoding.
    if (length > (SIZE_MAX - 1) / kBytesPerCharacter) return std::nullopt;
    std::string text(length * kBytesPerCharacter + 1, '\0');
    if (mxGetString(param, text.data(), static_cast<mwSize>(text.size())) != 0) return std::nullopt;
    text.resize(std::strlen(text.c_str()));
    // A zero character inside the text: the block refuses the name as it is.
    if (text.size() < length) return std::nullopt;
    return text;
}

std::optional<std::string> dataFileNameProblem(const mxArray* param, const std::string& example) {
    // The block opens a file only by a text of at least one character.
    const std::string hint = "; a file name is a quoted text, such as " + example;
    if (!param || !mxIsChar(param)) {
        return "is " + describeBriefly(param) + ", not a text, and names no data file" + hint;
    }
    const std::optional<std::string> name = blockText(param);
    if (!name) return std::string("holds a zero character, which no file name can hold");
    if (name->empty()) return std::string("is empty and names no data file") + hint;
    return std::nullopt;
}

std::optional<std::string> folderProblem(const std::string& name) {
    if (name.empty()) return std::nullopt;  // the block's own message says it
    const std::string folder = folderOf(name);
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) return reason(errno);
    if (!S_ISDIR(info.st_mode)) return reason(ENOTDIR);
#if !defined(_WIN32)
    // Windows grants writing by access lists that access() does not read.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return reason(errno);
#endif
    return std::nullopt;
}

std::optional<std::string> dataFileProblem(const std::string& name) {
    if (name.empty()) return std::nullopt;  // the block's own message says it
    // A name that ends in a separator names a folder, whatever is there.
    if (isSeparator(name.back())) {
        if (auto problem = folderProblem(name)) return problem;
        return reason(EISDIR);
    }
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) {
        // Only a file that must be created needs a folder that takes it.
        if (errno == ENOENT) return folderProblem(name);
        return reason(errno);
    }
    if (S_ISDIR(info.st_mode)) return reason(EISDIR);
        // An existing file is opened as it is, in any folder.
#if defined(_WIN32)
    if (_access(name.c_str(), 2) != 0) return reason(errno);
#else
    if (access(name.c_str(), W_OK) != 0) return reason(errno);
#endif
    return std::nullopt;
}

FifoCheck::FifoCheck(const std::string& name) {
#if defined(_WIN32)
    (void)name;
#else
    struct stat info {};
    if (name.empty() || stat(name.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return;
    held_ = open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    waitsForReader_ = held_ < 0 && errno == ENXIO;
#endif
}

FifoCheck::~FifoCheck() {
#if !defined(_WIN32)
    if (held_ >= 0) close(held_);
#endif
}

}  // namespace vornalek::preflight
