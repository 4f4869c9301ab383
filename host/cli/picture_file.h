// SPDX-License-Identifier: MIT
// The picture file of a plot: its kind from the name's extension, the
// check that it is none of the files the plot reads, and a temporary file
// of the bench's own naming beside it that the plotter writes and that
// takes the picture's name only once it holds a whole picture.
#ifndef VORNALEK_CLI_PICTURE_FILE_H
#define VORNALEK_CLI_PICTURE_FILE_H

#include <filesystem>
#if !defined(_WIN32)
#include <csignal>
#endif
#include <string>

namespace vornalek::cli {

enum class PictureKind { png, svg };

// The kind of picture a name asks for, by its extension (.png or .svg, in
// any case). Throws UsageError for an empty name, a name with a control
// character and any other extension.
PictureKind pictureKindOf(const std::string& picture);

// Throws UsageError when `picture` is the file `other`, which the plot
// reads as `what` ("the data file", "the input file", ...).
void refuseOverwriting(const std::string& picture, const std::string& other,
                       const std::string& what);

// Whether the bytes of a file are a whole picture of the kind: a PNG that
// ends in its IEND chunk, an SVG document that ends in </svg>.
bool wholePicture(const std::string& bytes, PictureKind kind);

// A new, empty file in the folder of the picture (through a symbolic link,
// the folder of the file the link names), removed again unless commit()
// renames it to the picture; a stop signal (SIGINT, SIGTERM, SIGHUP) that
// comes before then removes it and ends the bench with 128 + the signal's
// number. Throws UsageError naming the picture when the
// picture exists as something other than a regular file or the folder
// takes no new file.
class PictureFile {
public:
    explicit PictureFile(const std::string& picture);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    int descriptor() const { return fd_; }
    const std::filesystem::path& path() const { return temporary_; }

    // Closes the file; false with errno when that fails.
    bool close();

    // Gives the file the picture's name; the reason when it cannot, else
    // an empty text.
    std::string commit();

private:
    void removeOnSignal() noexcept;
    void restoreSignals() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
#if !defined(_WIN32)
    struct sigaction saved_[3] = {};
    bool handling_ = false;
#endif
};

}  // namespace vornalek::cli

#endif
