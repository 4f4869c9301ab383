// SPDX-License-Identifier: MIT
// Splitting a command's words into options and literals, and suggesting
// the name a mistyped word was meant to be.
#include "host/cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "host/cli/usage_error.h"
#include "host/literal/echo_text.h"
#include "host/literal/literal.h"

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

// A word of one dash and letters ("-q", "-quiet").
bool isSingleDashWord(const std::string& word) {
    if (word.size() < 2 || word[0] != '-') return false;
    return std::all_of(word.begin() + 1, word.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// "; did you mean '--quiet'?" for an unknown option: a single-dash word is
// taken for the start of long names ("-s": "'--start' or '--stop'") or,
// past one letter, a long name with a dash dropped; else the closest name.
std::string optionSuggestion(const std::string& name, const std::vector<OptionName>& known) {
    if (isSingleDashWord(name)) {
        std::vector<std::string> starts;
        for (const OptionName& option : known) {
            if (option.name.compare(0, name.size() + 1, "-" + name) == 0 &&
                std::find(starts.begin(), starts.end(), option.name) == starts.end()) {
                starts.push_back(option.name);
            }
        }
        if (!starts.empty() && starts.size() <= 3) {
            std::string names;
            for (std::size_t i = 0; i < starts.size(); ++i) {
                if (i > 0) names += i + 1 == starts.size() ? " or " : ", ";
                names += "'" + starts[i] + "'";
            }
            return "; did you mean " + names + "?";
        }
        // One letter is too little to guess a name from.
        return name.size() > 2 ? suggestion("-" + name, namesOf(known)) : "";
    }
    return suggestion(name, namesOf(known));
}

// A word that is a mistyped short form of a known option, not a literal
// that begins with '-' ("-pi", "-Inf").
bool isMistypedOption(const std::string& word, const std::vector<OptionName>& known) {
    if (!isSingleDashWord(word) || findOption(word, known)) return false;
    if (optionSuggestion(word, known).empty()) return false;
    try {
        parseLiteral(word);
        return false;
    } catch (const LiteralError&) {
        return true;
    }
}

[[noreturn]] void refuseOption(const std::string& word, const std::vector<OptionName>& known) {
    const std::string name = optionName(word);
    if (!findOption(name, known)) {
        throw UsageError("unknown option '" + echoText(name) + "'" + optionSuggestion(name, known));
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

// Refuses an option given more than once that takes one value or none,
// naming the values given.
void refuseRepeated(const std::vector<std::string>& options, const std::vector<OptionName>& known) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionName* option = findOption(optionName(options[i]), known);
        if (option == nullptr || option->repeatable) continue;
        std::vector<std::string> values;
        std::size_t times = 0;
        for (std::size_t j = 0; j < options.size(); ++j) {
            const OptionName* other = findOption(optionName(options[j]), known);
            if (other == nullptr || other->option != option->option) continue;
            ++times;
            if (!other->takesValue) continue;
            const std::size_t equals = options[j].find('=');
            if (equals != std::string::npos) {
                values.push_back(options[j].substr(equals + 1));
            } else if (j + 1 < options.size()) {
                values.push_back(options[++j]);
            }
        }
        if (times < 2) continue;
        std::string given;
        for (std::size_t v = 0; v < values.size(); ++v) {
            if (v > 0) given += v + 1 == values.size() ? " and " : ", ";
            given += "'" + echoText(values[v]) + "'";
        }
        throw UsageError("option '" + option->option + "' given " +
                         (times == 2 ? std::string("twice") : std::to_string(times) + " times") +
                         (given.empty() ? std::string() : " (" + given + ")") + ": give it once");
    }
}

}  // namespace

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
        if (isMistypedOption(word, known)) refuseOption(word, known);
        if (!looksLikeOption(word)) break;
        const OptionName* option = findOption(optionName(word), known);
        if (!option) refuseOption(word, known);
        split.options.push_back(word);
        if (option->takesValue && word.find('=') == std::string::npos && i + 1 < words.size()) {
            split.options.push_back(words[++i]);
        }
    }
    // The literals.
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!ended && word == "--") {
            ended = true;
            continue;
        }
        if (!ended && (looksLikeOption(word) || isMistypedOption(word, known)))
            refuseOption(word, known);
        split.literals.push_back(word);
    }
    refuseRepeated(split.options, known);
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
    refuseRepeated(split.options, known);
    return split;
}

void refuseUnknownOptions(const std::vector<std::string>& words,
                          const std::vector<OptionName>& known) {
    for (const std::string& word : words) {
        if (word == "--") return;
        if ((looksLikeOption(word) || isSingleDashWord(word)) &&
            !findOption(optionName(word), known))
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
