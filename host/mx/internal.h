// SPDX-License-Identifier: MIT
// Internals of libmx shared by its sources: the array record and the scope
// bookkeeping that the allocator and the array functions share.
#ifndef VORNALEK_MX_INTERNAL_H
#define VORNALEK_MX_INTERNAL_H

#include <cstddef>
#include <string>
#include <vector>

#include "host/include/mx_api.h"

namespace vornalek::mx {

struct Scope;

// Links of an array into the list of its scope.
struct ArrayLink {
    ArrayLink* prev = nullptr;
    ArrayLink* next = nullptr;
    mxArray* self = nullptr;  // the array that holds this link
};

}  // namespace vornalek::mx

// One array. Storage is non-interleaved: real data and, when complex, the
// imaginary data, each its own allocation of exactly its byte size, in column
// order; no allocation when the array is empty. Cells and structs keep their
// elements in `elements` (m*n, or m*n*nfields for structs, field fastest).
struct mxArray_tag {
    vornalek::mx::ArrayLink link;          // node in its scope's list
    vornalek::mx::Scope* scope = nullptr;  // owning call scope; null: caller's
    mxClassID classId = mxUNKNOWN_CLASS;
    bool complex = false;
    bool sparse = false;
    std::vector<mwSize> dims;  // at least two
    mwSize count = 0;          // product of dims
    void* pr = nullptr;
    void* pi = nullptr;
    mwIndex* ir = nullptr;
    mwIndex* jc = nullptr;
    mwSize nzmax = 0;
    mxArray** elements = nullptr;
    std::vector<std::string> fields;
};

namespace vornalek::mx {

// Registers a newly made top-level array with the innermost scope (none at
// depth 0).
void trackArray(mxArray* a);
// Removes an array from its scope's list (no effect when untracked).
void untrackArray(mxArray* a);
// Counts arrays made and destroyed.
void countArray(int delta);
// Counts one allocation of libmx; true when the test switch
// (mxHostFailAllocation) makes this one fail.
bool allocationRefused();

}  // namespace vornalek::mx

#endif
