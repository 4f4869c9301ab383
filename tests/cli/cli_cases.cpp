// SPDX-License-Identifier: MIT
// Reading the cases file: entries of words, continued on indented lines,
// with double-quoted words that may hold spaces and escapes.
#include "cli/cli_cases.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace vornalek::test {

namespace {

// The line passed in is where the entry begins, so a fault on a continuation line is reported at
// the entry's first line.
[[noreturn]] void malformed(int line, const std::string& why) {
    throw std::runtime_error("cases file, line " + std::to_string(line) + ": " + why);
}

// Splits an entry into words: blanks separate words, "..." groups and
// understands \n, \r, \t, \", \\ and \xHH (one byte, two hex digits).
std::vector<std::string> splitWords(const std::string& text, int line) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word being empty, so that "" still counts as a word: stdout "" gives two
    // words, the second empty.
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '"') {
            // A quote neither starts nor ends a word by itself: a"b c"d is the one word ab cd.
            inWord = true;
            // The end of the text is tested inside the loop, so a missing closing quote is an
            // error instead of a silent end. A line break inside the quotes stays in the word,
            // with the indentation after it.
            for (++i;; ++i) {
                if (i >= text.size()) malformed(line, "unterminated quoted word");
                if (text[i] == '"') break;
                if (text[i] != '\\') {
                    word += text[i];
                    continue;
                }
                if (++i >= text.size()) malformed(line, "unterminated escape");
                switch (text[i]) {
                case 'n': word += '\n'; break;
                case 'r': word += '\r'; break;
                case 't': word += '\t'; break;
                case '"': word += '"'; break;
                case '\\': word += '\\'; break;
                case 'x': {
                    if (i + 2 >= text.size() ||
                        !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                        !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                        malformed(line, "\\x needs two hex digits");
                    }
                    // For \x411 this appends the byte 0x41 and moves i to the second digit; the
                    // loop's own step then reaches the last 1, which is plain text.
                    word += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                    break;
                }
                default: malformed(line, std::string("unknown escape \\") + text[i]);
                }
            }
        } else if (ch == ' ' || ch == '\t' || ch == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    // The last word has no blank after it to close it.
    if (inWord) words.push_back(word);
    return words;
}

// Puts nothing between the words, so a long text can be split into quoted words over several
// lines, with its line breaks written as \n. Gives an empty text when no words are left.
std::string joined(const std::vector<std::string>& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) text += words[i];
    return text;
}

// A case entry opens a new case and every other key fills in the latest one. Text without words is
// ignored, which loadCliCases relies on for its first call and after blank or comment lines.
void addEntry(std::vector<CliCase>& cases, const std::string& text, int line) {
    const std::vector<std::string> words = splitWords(text, line);
    if (words.empty()) return;
    const std::string& key = words[0];
    // The count includes the key: need(2) asks for one word after it, and must come before
    // words[1] is read.
    auto need = [&](std::size_t n) {
        if (words.size() < n) malformed(line, key + " needs more words");
    };
    if (key == "case") {
        need(2);
        cases.push_back(CliCase{});
        cases.back().name = words[1];
        cases.back().line = line;
        return;
    }
    if (cases.empty()) malformed(line, "an entry before the first case");
    CliCase& c = cases.back();
    if (key == "args") {
        // A second args entry replaces the first, while keys such as stdout-line and file add up.
        c.args.assign(words.begin() + 1, words.end());
    } else if (key == "exit") {
        need(2);
        c.exitStatus = std::stoi(words[1]);
    } else if (key == "stdout") {
        // A bare stdout key stores an empty text, which differs from leaving the optional unset.
        c.stdoutText = joined(words, 1);
    } else if (key == "stdout-line") {
        c.stdoutLines.push_back(joined(words, 1));
    } else if (key == "stderr") {
        c.stderrLastLine = joined(words, 1);
    } else if (key == "stderr-line") {
        c.stderrLines.push_back(joined(words, 1));
    } else if (key == "stdin") {
        need(2);
        c.stdinFile = words[1];
    } else if (key == "stderr-all") {
        c.stderrText = joined(words, 1);
    } else if (key == "given") {
        need(2);
        c.given.emplace_back(words[1], joined(words, 2));
    } else if (key == "file") {
        need(2);
        c.files.emplace_back(words[1], joined(words, 2));
    } else if (key == "nofile") {
        need(2);
        c.absent.push_back(words[1]);
    } else if (key == "copy-module") {
        need(2);
        c.moduleCopies.push_back(words[1]);
    } else {
        malformed(line, "unknown key " + key);
    }
}

}  // namespace

void PrintTo(const CliCase& c, std::ostream* out) { *out << c.name; }

std::vector<CliCase> loadCliCases(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the cases file " + path);
    std::vector<CliCase> cases;
    std::string entry;
    int entryLine = 0;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const bool continuation = !text.empty() && (text[0] == ' ' || text[0] == '\t');
        if (continuation) {
            // The line break separates words outside quotes, as a space would.
            entry += '\n' + text;
            continue;
        }
        // An entry is complete only once a line that is not indented follows, so each one is added
        // a step late, under its own entryLine, and the last after the loop.
        addEntry(cases, entry, entryLine);
        entry.clear();
        if (text.empty() || text[0] == '#') continue;
        entry = text;
        entryLine = number;
    }
    addEntry(cases, entry, entryLine);
    return cases;
}

std::string expandExt(std::string text, const std::string& ext) {
    for (std::size_t at = text.find("{ext}"); at != std::string::npos;
         at = text.find("{ext}", at)) {
        text.replace(at, 5, ext);
        // Searching on after the inserted text keeps an ext that itself holds {ext} from being
        // expanded forever.
        at += ext.size();
    }
    return text;
}

}  // namespace vornalek::test
