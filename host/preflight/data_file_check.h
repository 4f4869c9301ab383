// SPDX-License-Identifier: MIT
// The data file as the block will name it, and whether it can be written:
// checked before the run so that a run is not lost to a file that cannot
// be written, and asked again after a terminate call that failed, to say why.
// Just before the terminate call, a data file that is a FIFO is asked
// whether it has a reader, as the block's open waits for one.
#ifndef VORNALEK_PREFLIGHT_DATA_FILE_CHECK_H
#define VORNALEK_PREFLIGHT_DATA_FILE_CHECK_H

#include <optional>
#include <string>

#include "host/include/mx_api.h"

namespace vornalek::preflight {

// A text parameter as the block reads it, whole. Nothing when the
// parameter is not a character array or holds a zero byte.
std::optional<std::string> blockText(const mxArray* param);

// Why the block opens no data file of the FILE_NAME parameter `param`: it
// is not a text, or holds a zero character, or is empty ("is empty; ...",
// with `example`, a file name as the user types it). Nothing when the block
// takes it as a file name.
std::optional<std::string> dataFileNameProblem(const mxArray* param,
                                               const std::string& example = "\"'rec.txt'\"");

// Why the folder of the data file `name` cannot take the file ("nodir:
// No such file or directory" style reason, the system's text), or nothing
// when it can. Creates nothing.
std::optional<std::string> folderProblem(const std::string& name);

// Why the data file `name` cannot be written: a folder of that name, an
// existing file without write permission, or, for a file that must be
// created, its folder's problem; nothing when the host can see no reason.
// Neither creates nor truncates the file.
std::optional<std::string> dataFileProblem(const std::string& name);

// The data file `name` just before the terminate call opens it. When it
// is a FIFO, it is opened for writing without waiting: that fails when no
// process reads it, and the block's open would wait until one does. When
// it has a reader, that opening is held until the check is destroyed,
// after the terminate call: closed at once, it could hand an early end of
// file to a reader that was waiting in its own open for a writer. Does
// nothing on Windows.
class FifoCheck {
public:
    explicit FifoCheck(const std::string& name);
    ~FifoCheck();
    FifoCheck(const FifoCheck&) = delete;
    FifoCheck& operator=(const FifoCheck&) = delete;

    // The data file is a FIFO that no process reads.
    bool waitsForReader() const { return waitsForReader_; }

private:
    int held_ = -1;
    bool waitsForReader_ = false;
};

}  // namespace vornalek::preflight

#endif
