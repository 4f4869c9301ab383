// SPDX-License-Identifier: MIT
// Whether two names reach one file, so that a file the run writes is never
// one it reads, runs or writes otherwise; and the libraries this process
// has loaded, which a data file may not take the place of either.
#ifndef VORNALEK_PREFLIGHT_SAME_FILE_H
#define VORNALEK_PREFLIGHT_SAME_FILE_H

#include <string>
#include <vector>

namespace vornalek::preflight {

// Whether `a` and `b` name one file: the same device and inode when both
// exist (links followed); when neither exists, the same name in the same
// folder once every symbolic link is followed, a dangling one included
// (`p.png` linked to the missing `rec.txt` is `rec.txt`). A file that
// exists is never one that does not.
bool sameFile(const std::string& a, const std::string& b);

// The files mapped into this process that have a name (on Linux, the paths
// of /proc/self/maps: the program, its libraries, the modules it loaded),
// each once; empty where the system does not list them.
std::vector<std::string> loadedFiles();

}  // namespace vornalek::preflight

#endif
