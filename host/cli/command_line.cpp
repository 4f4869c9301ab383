// SPDX-License-Identifier: MIT
// Splitting a command's words into options and literals, and suggesting
// the name a mistyped word was meant to be.
#include "host/cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "host/cli/usage_error.h"
#include "host/literal/echo_text.h"

namespace vornalek::cli {

namespace {

// A word that can only be an option: "--" and a letter, or "-h".
bool looksLikeOption(const std::string& word) {
    if (word == "-h") return true;
    // The length test keeps "--" itself out and makes word[2] exist; the cast is needed because
    // isalpha is undefined for a negative char. "--5" and "-1" fail here and so can pass as
    // literals.
    return word.size() > 2 && word.compare(0, 2, "--") == 0 &&
           std::isalpha(static_cast<unsigned char>(word[2]));
}

// Without '=' find gives npos and substr keeps the whole word; "--stop=5" gives "--stop".
std::string optionName(const std::string& word) { return word.substr(0, word.find('=')); }

// The result points into `known`, so it must not outlive that vector; null means the name is not
// there.
const OptionName* findOption(const std::string& name, const std::vector<OptionName>& known) {
    for (const OptionName& option : known) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::vector<std::string> namesOf(const std::vector<OptionName>& known) {
    std::vector<std::string> names;
    for (const OptionName& option : known) names.push_back(option.name);
    return names;
}

// Looks the name up again to choose the message, so callers may pass an unknown option or a known
// one that stands too late. It always throws, and callers rely on that when they use the looked-up
// option afterwards.
[[noreturn]] void refuseOption(const std::string& word, const std::vector<OptionName>& known) {
    const std::string name = optionName(word);
    if (!findOption(name, known)) {
        throw UsageError("unknown option '" + echoText(name) + "'" +
                         suggestion(name, namesOf(known)));
    }
    throw UsageError("option '" + echoText(name) +
                     "' after the literals: options come before the literals");
}

// Optimal string alignment distance: insertions, deletions, substitutions
// and swaps of two neighbours, each counting 1.
std::size_t editDistance(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // d[i][j] is the distance between the first i characters of a and the first j of b. Row and
    // column 0 compare with an empty text, so they count plain insertions or deletions.
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // The swap reaches back two rows and columns, hence the guard on i and j. "rnu"
            // against "run" gives d[1][1] + 1 = 1 here, where substitutions alone would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[n][m];
}

}  // namespace

// With --stop taking a value, the words --stop -5 1 -- -h give the options --stop, -5 and the
// literals 1, -h.
SplitWords splitWords(const std::vector<std::string>& words, const std::vector<OptionName>& known) {
    SplitWords split;
    std::size_t i = 0;
    bool ended = false;  // "--" seen
    // The options.
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--") {
            ended = true;
            ++i;
            break;
        }
        // Leaves i on this word, so the second loop takes it as the first literal.
        if (!looksLikeOption(word)) break;
        const OptionName* option = findOption(optionName(word), known);
        if (!option) refuseOption(word, known);
        split.options.push_back(word);
        // The next word is taken as the value whatever it looks like, so a negative number or even
        // "--" can be one. If no word follows, the option is passed on alone.
        if (option->takesValue && word.find('=') == std::string::npos && i + 1 < words.size()) {
            split.options.push_back(words[++i]);
        }
    }
    // The literals.
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Once `ended` is set, a further "--" is kept as a literal.
        if (!ended && word == "--") {
            ended = true;
            continue;
        }
        if (!ended && looksLikeOption(word)) refuseOption(word, known);
        split.literals.push_back(word);
    }
    return split;
}

SplitWords splitMixedWords(const std::vector<std::string>& words,
                           const std::vector<OptionName>& known) {
    SplitWords split;
    bool ended = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!ended && word == "--") {
            ended = true;
            continue;
        }
        // Wider than looksLikeOption: a single dash with anything after it counts, so "-1" is
        // refused here as unknown unless it is listed. A lone "-" stays among the other words.
        const bool isOption = !ended && word.size() > 1 && word[0] == '-';
        if (!isOption) {
            split.literals.push_back(word);
            continue;
        }
        const OptionName* knownOption = findOption(optionName(word), known);
        if (!knownOption) refuseOption(word, known);
        split.options.push_back(word);
        if (knownOption->takesValue && word.find('=') == std::string::npos &&
            i + 1 < words.size()) {
            split.options.push_back(words[++i]);
        }
    }
    return split;
}

void refuseUnknownOptions(const std::vector<std::string>& words,
                          const std::vector<OptionName>& known) {
    for (const std::string& word : words) {
        if (word == "--") return;
        // Values are not told apart from options here, so a value that looks like an option is
        // checked too. As the lookup has just failed, refuseOption takes its unknown-option
        // branch.
        if (looksLikeOption(word) && !findOption(optionName(word), known))
            refuseOption(word, known);
    }
}

std::optional<std::string> closestName(const std::string& word,
                                       const std::vector<std::string>& names) {
    std::optional<std::string> best;
    // One more than the largest distance accepted, since the test below is strict.
    std::size_t bestDistance = 3;
    for (const std::string& name : names) {
        const std::size_t distance = editDistance(word, name);
        // A distance must stay below the length of the name, or every
        // short word would be close to every short name.
        if (distance < bestDistance && distance < name.size()) {
            // The bound shrinks to the new distance, so of two equally close names the earlier in
            // `names` wins.
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}

std::string suggestion(const std::string& word, const std::vector<std::string>& names) {
    const std::optional<std::string> name = closestName(word, names);
    return name ? "; did you mean '" + *name + "'?" : "";
}

}  // namespace vornalek::cli
