// SPDX-License-Identifier: MIT
// Where a row ends, for every row loop: the elements of consecutive rows
// are taken in parts that stop at the end of a row, and a loop puts the
// line end after a part that rowPassed says ended one.
#ifndef VORNALEK_ROW_WALK_H
#define VORNALEK_ROW_WALK_H

#include <cstddef>

// A walk over the elements of rows of `channels` (at least 1) elements;
// `column` is the place of the next element in its row.
struct RowWalk {
    size_t channels;
    size_t column;
};

// The elements of the next part: at most `left`, none past the row's end.
inline size_t rowPart(const RowWalk* walk, size_t left) {
    const size_t rest = walk->channels - walk->column;
    return left < rest ? left : rest;
}

// Moves the walk past a part of `part` elements; true when the part ended a
// row, the walk then at the start of the next one.
inline bool rowPassed(RowWalk* walk, size_t part) {
    walk->column += part;
    if (walk->column < walk->channels) return false;
    walk->column = 0;
    return true;
}

#endif
