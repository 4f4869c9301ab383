// SPDX-License-Identifier: MIT
// Literal parameters, times and tuning requests of the command line.
#include "host/cli/arguments.h"

#include <cmath>
#include <limits>

#include "gateway/block_contract.h"
#include "host/cli/usage_error.h"
#include "host/literal/echo_text.h"
#include "host/literal/literal.h"

namespace vornalek::cli {

namespace {

// The dialog parameters that hold text.
bool isTextParameter(std::size_t index) { return index == FILE_NAME || index == NUMBER_FORMAT; }

constexpr std::size_t kLongestHint = 60;  // longer words get no hint, which would echo them

// "; the shell removed the quotes of the text: type \"'a.txt'\"" for a text
// typed without its quotes, as the word to type in a POSIX shell (`before`
// the text in that word): the text quoted as a literal, inside double
// quotes. Short words only, without control bytes or the characters that
// double quotes do not keep as they are; a byte from 0x7F up shows as
// \xHH, as every echo of the message does.
std::string quoteHint(const std::string& text, const std::string& before = "") {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos || text[start] == '\'' || text.size() > kLongestHint) return "";
    for (char c : before + text) {
        if (static_cast<unsigned char>(c) < 0x20) return "";
        if (c == '"' || c == '$' || c == '`' || c == '\\' || c == '!') return "";
    }
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    const std::string word = before + quoted + "'";
    return "; the shell removed the quotes of the text: type \"" + echoText(word, 4 * word.size()) +
           "\"";
}

// `textExpected`: the word is a parameter that holds text, so a malformed
// word gets the quoted form as a hint.
// `before`: what stands before the text in the word typed (a tuning's
// "T:I=").
ArrayPtr parseNamed(const std::string& text, const std::string& name, bool textExpected = false,
                    const std::string& before = "") {
    try {
        return parseLiteral(text);
    } catch (const LiteralError& e) {
        throw UsageError(name + " \"" + echoText(text) + "\": " + e.what() +
                         (textExpected ? quoteHint(text, before) : ""));
    }
}

bool isRealDoubleScalar(const mxArray* a) {
    return mxIsDouble(a) && !mxIsComplex(a) && !mxIsSparse(a) && mxGetNumberOfElements(a) == 1;
}

bool isLiteral(const std::string& text) {
    try {
        parseLiteral(text);
        return true;
    } catch (const LiteralError&) {
        return false;
    }
}

// Words joined again at most: a literal split into more is not told.
constexpr std::size_t kMostSplitWords = 16;

// The shell-quoted form of a literal: in single quotes, or in double quotes
// when it holds one and nothing that double quotes change; "" when neither.
std::string shellQuoted(const std::string& text) {
    if (text.find('\'') == std::string::npos) return "'" + text + "'";
    if (text.find_first_of("\"$`\\!") == std::string::npos) return "\"" + text + "\"";
    return "";
}

}  // namespace

namespace {

// Refuses words[i], which is no literal, when it and the words after it
// make one: a literal the shell split at its blanks.
void refuseSplitAt(const std::vector<std::string>& words, std::size_t i, const char* label,
                   std::size_t first) {
    std::string joined = words[i];
    for (std::size_t j = i + 1; j < words.size() && j - i < kMostSplitWords; ++j) {
        joined += ' ';
        joined += words[j];
        if (!isLiteral(joined)) continue;
        std::string parts;
        for (std::size_t k = i; k <= j; ++k) parts += " \"" + echoText(words[k]) + "\"";
        const std::string quoted = shellQuoted(joined);
        throw UsageError(label + std::to_string(first + i) + " " + echoText(joined) +
                         " reached the bench as " + std::to_string(j - i + 1) +
                         " words, split by the shell at its blanks:" + parts +
                         (quoted.empty() ? std::string("; quote it as one word")
                                         : "; quote it, as " + echoText(quoted)));
    }
}

}  // namespace

void refuseShellSplit(const std::vector<std::string>& words, const char* label, std::size_t first) {
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (!isLiteral(words[i])) refuseSplitAt(words, i, label, first);
    }
}

std::vector<ArrayPtr> parseLiterals(const std::vector<std::string>& words, const char* label,
                                    std::size_t first) {
    std::vector<ArrayPtr> arrays;
    arrays.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool dialog = std::string(label) == "parameter P";
        try {
            arrays.push_back(parseNamed(words[i], label + std::to_string(first + i),
                                        dialog && isTextParameter(first + i)));
        } catch (const UsageError&) {
            // A word that is no literal may be part of one the shell split.
            refuseSplitAt(words, i, label, first);
            throw;
        }
    }
    return arrays;
}

std::vector<const mxArray*> borrow(const std::vector<ArrayPtr>& arrays) {
    std::vector<const mxArray*> pointers;
    pointers.reserve(arrays.size());
    for (const ArrayPtr& a : arrays) pointers.push_back(a.get());
    return pointers;
}

double parseTime(const std::string& text, const std::string& option) {
    const ArrayPtr value = parseNamed(text, option);
    if (!isRealDoubleScalar(value.get())) {
        throw UsageError(option + " must be one real number, not " + describeBriefly(value.get()));
    }
    return mxGetPr(value.get())[0];
}

TuneRequest parseTune(const std::string& text) {
    const std::size_t colon = text.find(':');
    const std::size_t equals = text.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || equals == std::string::npos) {
        throw UsageError("--tune \"" + echoText(text) + "\": expected TIME:INDEX=LITERAL");
    }
    TuneRequest request;
    request.time = parseTime(text.substr(0, colon), "the time of --tune");
    if (std::isnan(request.time)) throw UsageError("the time of --tune must be a number, not NaN");

    const std::string index = text.substr(colon + 1, equals - colon - 1);
    const bool digits = !index.empty() && index.size() <= 9 &&
                        index.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        throw UsageError("--tune \"" + echoText(text) + "\": the parameter index \"" +
                         echoText(index) + "\" must be a whole number counted from 0");
    }
    request.index = static_cast<std::size_t>(std::stoul(index));
    request.value = parseNamed(text.substr(equals + 1), "the value of --tune",
                               isTextParameter(request.index), text.substr(0, equals + 1));
    return request;
}

}  // namespace vornalek::cli
