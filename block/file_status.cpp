// SPDX-License-Identifier: MIT
// The link count of an open file, where the platform keeps one. POSIX
// systems let a file be removed while it is open and keep writing to it
// unnamed; Windows refuses to remove a file that the C library holds open,
// so there the question does not arise.
#include "block/file_status.h"

#if defined(__unix__) || defined(__APPLE__)
#include <stdio.h>
#include <sys/stat.h>
#endif

bool fileHasName(FILE* file) {
#if defined(__unix__) || defined(__APPLE__)
    struct stat status;
    if (fstat(fileno(file), &status) != 0) return true;
    return status.st_nlink > 0;
#else
    (void)file;
    return true;
#endif
}
