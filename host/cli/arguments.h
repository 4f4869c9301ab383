// SPDX-License-Identifier: MIT
// Turning the bench's command-line words into arrays and numbers: dialog
// parameters and call arguments as literals, times, tuning requests.
#ifndef VORNALEK_CLI_ARGUMENTS_H
#define VORNALEK_CLI_ARGUMENTS_H

#include <cstddef>
#include <string>
#include <vector>

#include "host/common/array_ptr.h"

namespace vornalek::cli {

// Refuses (UsageError) words that are one literal split by the shell at
// its blanks, such as "[0" "1]" for an unquoted [0 1]: a word that is no
// literal and that makes one with the words after it, named as
// parseLiterals names it, with the words and the quoted form to type. Each
// word is read as a literal: for a count of words that is wrong already.
void refuseShellSplit(const std::vector<std::string>& words, const char* label, std::size_t first);

// Each word parsed as a literal; a word that is none is refused as
// refuseShellSplit refuses it when it is part of a split literal. `label` names the words in
// messages, numbered from `first`: label "parameter P", first 0 gives parameter P0, parameter P1,
// ... Throws UsageError naming the word, the column and what was expected.
std::vector<ArrayPtr> parseLiterals(const std::vector<std::string>& words, const char* label,
                                    std::size_t first);

// The borrowed pointers of a list of arrays.
std::vector<const mxArray*> borrow(const std::vector<ArrayPtr>& arrays);

// A time given to an option: a literal denoting one real double.
// Throws UsageError.
double parseTime(const std::string& text, const std::string& option);

// --tune T:I=LITERAL.
struct TuneRequest {
    double time = 0.0;
    std::size_t index = 0;
    ArrayPtr value;
};
// Throws UsageError.
TuneRequest parseTune(const std::string& text);

}  // namespace vornalek::cli

#endif
