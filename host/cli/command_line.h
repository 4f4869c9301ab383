// SPDX-License-Identifier: MIT
// The bench's command line before CLI11 sees it: a command's words split
// into its options and its literals, and names suggested for mistyped
// commands and options.
#ifndef VORNALEK_CLI_COMMAND_LINE_H
#define VORNALEK_CLI_COMMAND_LINE_H

#include <optional>
#include <string>
#include <vector>

namespace vornalek::cli {

// An option a command knows: its long name with the dashes ("--stop") and
// whether it takes a value.
struct OptionName {
    std::string name;
    bool takesValue = false;
    // The option's long name, the same for all its names ("--output" for
    // "-o"), and whether it may be given more than once.
    std::string option = name;
    bool repeatable = true;
};

struct SplitWords {
    std::vector<std::string> options;   // the options and their values, in order
    std::vector<std::string> literals;  // the literals, in order
};

// Splits a command's words: options come first, each with its value (in
// the same word after '=' or in the next word); the first other word begins
// the literals. The first "--" ends the options wherever it stands and is
// dropped; every word after it is a literal. Before that, a word among the
// literals that begins with "--" and a letter is refused (UsageError): an
// unknown option is named with a suggestion, a known one is told that
// options come first. A literal may begin with '-' ("-1", "-Inf"); a word
// of a dash and letters that is no literal and looks like a short form of
// a known option ("-q" for "--quiet") is refused as an unknown option with
// that suggestion. An option that is not repeatable and is given twice is
// refused, naming its values.
SplitWords splitWords(const std::vector<std::string>& words, const std::vector<OptionName>& known);

// Splits words where options and other words may come in any order (the
// plot command, whose words are file names, no literals): options as
// above, anywhere before a "--"; every other word is kept in `literals`,
// in order. An unknown option is refused with a suggestion, and so is an
// option given twice that is not repeatable.
SplitWords splitMixedWords(const std::vector<std::string>& words,
                           const std::vector<OptionName>& known);

// Refuses (UsageError) the first word before any "--" that begins with
// "--" and a letter, or is a dash and letters, and is not among `known`,
// naming it with a suggestion.
void refuseUnknownOptions(const std::vector<std::string>& words,
                          const std::vector<OptionName>& known);

// The name among `names` closest to `word` (at most two letters added,
// dropped, changed or swapped), when there is one.
std::optional<std::string> closestName(const std::string& word,
                                       const std::vector<std::string>& names);

// "; did you mean 'run'?" when a name is close, else "".
std::string suggestion(const std::string& word, const std::vector<std::string>& names);

}  // namespace vornalek::cli

#endif
