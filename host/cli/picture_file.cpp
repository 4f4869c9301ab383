// The picture file of a plot: extension, identity with the files read, and
// the temporary file that becomes the picture once it is whole.
// SPDX-License-Identifier: MIT
#include "host/cli/picture_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <system_error>

#include "host/cli/usage_error.h"
#include "host/literal/echo_text.h"
#include "host/preflight/same_file.h"

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#define VORNALEK_GETPID _getpid
#define VORNALEK_CLOSE _close
#else
#include <unistd.h>

#include <csignal>
#define VORNALEK_GETPID getpid
#define VORNALEK_CLOSE ::close
#endif

#if !defined(O_BINARY)
// Where the platform has no such flag, zero lets the open call below include it unconditionally.
#define O_BINARY 0
#endif

namespace vornalek::cli {

namespace {

namespace fs = std::filesystem;

bool hasControlCharacter(const std::string& text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // count as below 0x20, refusing accented names.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A bare name such as plot.png has no parent path; the current directory stands in for it.
fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

#if !defined(_WIN32)
// The temporary picture that a stop signal removes, as the handler needs
// it: a terminated path in static storage, and the line it writes.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
char gTemporary[4096];
constexpr char kStoppedLine[] = "vornalek-sim: stopped while gnuplot drew the picture\n";

// The process ends by _exit, so no destructor runs and the file has to be unlinked here. SIGINT,
// number 2, gives exit status 130.
extern "C" void removeTemporaryAndEnd(int sig) {
    // Async-signal-safe calls only.
    ::unlink(gTemporary);
    const ssize_t ignored = ::write(2, kStoppedLine, sizeof kStoppedLine - 1);
    (void)ignored;
    ::_exit(128 + sig);
}
#endif

}  // namespace

PictureKind pictureKindOf(const std::string& picture) {
    if (picture.empty()) throw UsageError("the picture's file name is empty");
    if (hasControlCharacter(picture))
        throw UsageError("the picture's file name holds a control character");
    // Only the last extension counts: a.svg.PNG is a PNG, while a file named just .png has no
    // extension and is refused.
    const std::string extension = lowered(fs::path(picture).extension().string());
    if (extension == ".png") return PictureKind::png;
    if (extension == ".svg") return PictureKind::svg;
    throw UsageError("the picture's name " + echoText(picture) +
                     " ends in neither .png nor .svg, the kinds of picture drawn");
}

void refuseOverwriting(const std::string& picture, const std::string& other,
                       const std::string& what) {
    if (preflight::sameFile(picture, other)) {
        throw UsageError("the picture " + echoText(picture) + " is " + what + " " +
                         echoText(other) + "; draw it into another file");
    }
}

bool wholePicture(const std::string& bytes, PictureKind kind) {
    if (kind == PictureKind::png) {
        // The lengths are passed explicitly because the end marker starts with null bytes, at
        // which a C string comparison would stop. Requiring 20 bytes keeps size() - 12 from
        // wrapping around.
        static const char signature[] = "\x89PNG\r\n\x1a\n";
        static const char end[] = "\0\0\0\0IEND\xae\x42\x60\x82";
        return bytes.size() >= 8 + 12 && bytes.compare(0, 8, signature, 8) == 0 &&
               bytes.compare(bytes.size() - 12, 12, end, 12) == 0;
    }
    // White space after the closing tag is allowed. For blank or empty bytes last is npos, and the
    // test for it must come before last + 1 is used.
    const std::size_t last = bytes.find_last_not_of(" \t\r\n");
    return bytes.find("<svg") != std::string::npos && last != std::string::npos &&
           endsWith(bytes.substr(0, last + 1), "</svg>");
}

PictureFile::PictureFile(const std::string& picture) : target_(picture) {
    std::error_code error;
    if (fs::is_symlink(target_, error)) {
        // Renaming onto a symbolic link would replace the link itself, so the target becomes the
        // file it names. A dangling link fails here.
        target_ = fs::canonical(target_, error);
        if (error)
            throw UsageError("cannot write the picture " + echoText(picture) + ": " +
                             error.message());
    }
    // A picture that does not exist yet also sets error, so only the status is judged.
    const fs::file_status status = fs::status(target_, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw UsageError("cannot write the picture " + echoText(picture) +
                         ": it is not a regular file");
    }
    // The temporary file shares the target's folder so that commit() can rename it without
    // crossing file systems.
    const fs::path folder = folderOf(target_);
    const std::string stem = ".vornalek-plot-" + std::to_string(VORNALEK_GETPID()) + "-";
    // O_EXCL never opens an existing file, so a name already taken (EEXIST) moves on to the next
    // number, up to 1000; any other failure ends the loop at once.
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = folder / (stem + std::to_string(attempt) + ".part");
        errno = 0;
        fd_ = ::open(temporary_.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 1000)) {
            // Saved first, since building the message may change errno.
            const int reason = errno;
            throw UsageError("cannot write the picture " + echoText(picture) + ": " +
                             std::strerror(reason));
        }
    }
    // Comes last and cannot throw: the destructor would not run for a half-built object, and the
    // new file would stay behind.
    removeOnSignal();
}

void PictureFile::removeOnSignal() noexcept {
#if !defined(_WIN32)
    // The native name as it is: nothing allocated once the file exists.
    const char* path = temporary_.c_str();
    const std::size_t length = std::strlen(path);
    // A path too long for the buffer leaves the signals' previous actions in place.
    if (length >= sizeof gTemporary) return;
    std::memcpy(gTemporary, path, length + 1);
    struct sigaction action = {};
    action.sa_handler = removeTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    // The mask is complete before any handler is installed, so a second stop signal cannot
    // interrupt the first one's handler.
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaddset(&action.sa_mask, kStopSignals[i]);
    }
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &action, &saved_[i]);
    }
    handling_ = true;
#endif
}

void PictureFile::restoreSignals() noexcept {
#if !defined(_WIN32)
    // Makes a second call harmless: the destructor calls this again after commit().
    if (!handling_) return;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &saved_[i], nullptr);
    }
    handling_ = false;
#endif
}

PictureFile::~PictureFile() {
    restoreSignals();
    if (fd_ >= 0) VORNALEK_CLOSE(fd_);
        // The native name as it is: no allocation, which could throw here.
#if defined(_WIN32)
    if (!committed_) _wremove(temporary_.c_str());
#else
    if (!committed_) std::remove(temporary_.c_str());
#endif
}

bool PictureFile::close() {
    const int fd = fd_;
    // Cleared even if closing fails, so the destructor cannot close a number that may since belong
    // to another file.
    fd_ = -1;
    return VORNALEK_CLOSE(fd) == 0;
}

std::string PictureFile::commit() {
    restoreSignals();
    std::error_code error;
    // On failure committed_ stays false and the destructor removes the temporary file.
    fs::rename(temporary_, target_, error);
    if (error) return error.message();
    committed_ = true;
    return "";
}

}  // namespace vornalek::cli
