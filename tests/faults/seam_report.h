// SPDX-License-Identifier: MIT
// The words of the fault seam's environment and of its report file: the
// names of the kinds of call (VORNALEK_SEAM_FAIL=kind:N) and the report the
// counter writes to VORNALEK_SEAM_REPORT after each call, one line per kind
// with its count and a last line with the refusal:
//   allocation 12
//   stream 9
//   thread 3
//   refused benign
#ifndef VORNALEK_TESTS_FAULTS_SEAM_REPORT_H
#define VORNALEK_TESTS_FAULTS_SEAM_REPORT_H

#include "block/io_seam.h"
#include "faults/seam_control.h"

// Indexed by SEAM_ALLOCATION, SEAM_STREAM, SEAM_THREAD.
enum { SEAM_REPORT_KINDS = 3 };
inline const char* const kSeamKindNames[SEAM_REPORT_KINDS] = {"allocation", "stream", "thread"};
static_assert(SEAM_ALLOCATION == 0 && SEAM_STREAM == 1 && SEAM_THREAD == 2,
              "the names follow the kinds");

// Indexed by SEAM_NOT_REFUSED, SEAM_REFUSED, SEAM_REFUSED_BENIGN.
inline const char* const kSeamRefusalNames[] = {"none", "told", "benign"};
static_assert(SEAM_NOT_REFUSED == 0 && SEAM_REFUSED == 1 && SEAM_REFUSED_BENIGN == 2,
              "the names follow the refusals");

#endif
