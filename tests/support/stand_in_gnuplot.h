// SPDX-License-Identifier: MIT
// A stand-in gnuplot for the suites that draw pictures without the real
// one: a shell script named gnuplot in a folder to put on PATH, and the
// PNG framing the bench takes for a whole picture.
#ifndef VORNALEK_TESTS_STAND_IN_GNUPLOT_H
#define VORNALEK_TESTS_STAND_IN_GNUPLOT_H

#include <filesystem>
#include <string>

#include "support/files.h"

namespace vornalek::test {

// The PNG signature and end chunk: together, the smallest bytes the bench
// takes for a whole picture.
inline const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
inline const std::string kPngEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);

// Shell commands that print the signature and the end chunk.
inline const std::string kPrintPngSignature = "printf '\\211PNG\\r\\n\\032\\n'\n";
inline const std::string kPrintPngEnd = "printf '\\000\\000\\000\\000IEND\\256B`\\202'\n";
inline const std::string kPrintWholePng = kPrintPngSignature + kPrintPngEnd;

// A gnuplot that draws the script it is handed, between the signature and
// the end chunk: its picture holds the rows it was given.
inline const std::string kDrawScript = kPrintPngSignature + "/bin/cat\n" + kPrintPngEnd;

// dir/bin holding a "gnuplot" that is this shell script; returns dir/bin.
inline std::filesystem::path standInGnuplot(const std::filesystem::path& dir,
                                            const std::string& script) {
    const std::filesystem::path bin = dir / "bin";
    std::filesystem::create_directories(bin);
    writeFile(bin / "gnuplot", "#!/bin/sh\n" + script);
    std::filesystem::permissions(bin / "gnuplot", std::filesystem::perms::owner_all);
    return bin;
}

}  // namespace vornalek::test

#endif
