// SPDX-License-Identifier: MIT
// What the platform tells of an open data file beyond the stream's own
// error state.
#ifndef VORNALEK_FILE_STATUS_H
#define VORNALEK_FILE_STATUS_H

#include <cstdio>

// False when the open file no longer has a name in any folder (it, or its
// folder, was removed while it was written), so that what is written to it
// is lost when it is closed. True where the platform cannot tell.
bool fileHasName(FILE* file);

#endif
