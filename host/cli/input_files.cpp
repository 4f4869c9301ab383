// SPDX-License-Identifier: MIT
// Readers of the input files. A number is a C-locale decimal (`2`, `-1.5`,
// `.5`, `1e-3`) or, in any letter case, `inf`, `-inf`, `nan`; blanks
// (spaces, tabs) around it are ignored, and so is a carriage return at the
// end of a line.
#include "host/cli/input_files.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "host/cli/echo_text.h"
#include "host/cli/number_text.h"
#include "host/common/double_text.h"
#include "host/common/plural.h"

namespace vornalek::cli {
namespace {

constexpr std::size_t kQuotedLength = 40;  // longest field shown in a message

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string quoted(std::string_view field) { return "'" + echoText(field, kQuotedLength) + "'"; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads one line into `line`, without its '\n'. False at the end of the
// input. Reading stops once the line holds more than `limit` bytes.
bool readLine(std::streambuf& in, std::string& line, std::size_t limit) {
    using Traits = std::char_traits<char>;
    line.clear();
    for (bool any = false;; any = true) {
        const Traits::int_type c = in.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) return any;
        if (Traits::to_char_type(c) == '\n') return true;
        line.push_back(Traits::to_char_type(c));
        if (line.size() > limit) return true;
    }
}

// Reads lines of at most `limit` bytes, skipping blank ones and a UTF-8
// byte-order mark at the start; calls row(line number, trimmed line).
// `what` names what a line holds in the message of a longer line.
template <class Row>
void forEachLine(std::istream& in, std::size_t limit, const std::string& what, Row row) {
    std::string line;
    std::size_t number = 0;
    std::streambuf* buffer = in.rdbuf();
    while (buffer != nullptr && readLine(*buffer, line, limit)) {
        ++number;
        if (line.size() > limit) {
            throw InputFileError(number, "the line is longer than " + std::to_string(limit) +
                                             " bytes, the limit for " + what);
        }
        std::string_view text = line;
        if (number == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            text.remove_prefix(kByteOrderMark.size());
        }
        text = trimBlanks(text);
        if (!text.empty()) row(number, text);
    }
    if (in.bad()) throw InputFileError(number + 1, "the file cannot be read");
}

double numberAt(std::size_t line, std::string_view field, const std::string& where) {
    field = trimBlanks(field);
    std::optional<double> value = parseNumberField(field);
    if (!value) {
        throw InputFileError(line, "expected a number" + where + ", found " +
                                       (field.empty() ? std::string("nothing") : quoted(field)));
    }
    return *value;
}

// The separator of a table, from its first data line: a comma, else a
// semicolon, else blanks (spaces and tabs, any number of them).
char separatorOf(std::string_view line) {
    if (line.find(',') != std::string_view::npos) return ',';
    if (line.find(';') != std::string_view::npos) return ';';
    return ' ';
}

void splitFields(std::string_view text, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    if (separator == ' ') {
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find_first_of(" \t", start);
            if (end == std::string_view::npos) end = text.size();
            fields.push_back(text.substr(start, end - start));
            start = text.find_first_not_of(" \t", end);
            if (start == std::string_view::npos) break;
        }
        return;
    }
    for (std::size_t start = 0;;) {
        std::size_t at = text.find(separator, start);
        fields.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
}

// Whether any field of a line is a number: a line without one holds the
// column names.
bool holdsNumber(std::string_view text, std::vector<std::string_view>& fields) {
    splitFields(text, separatorOf(text), fields);
    for (std::string_view field : fields) {
        if (parseNumberField(trimBlanks(field))) return true;
    }
    return false;
}

std::string columnsText(std::size_t channels) {
    if (channels == 0) return "1 column (time)";
    return std::to_string(channels + 1) + " columns (time and " + countOf(channels, "channel") +
           ")";
}

}  // namespace

InputFileError::InputFileError(std::size_t line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

InputTable readInputCsv(std::istream& in, std::size_t channels) {
    if (channels == std::numeric_limits<std::size_t>::max()) {
        throw std::invalid_argument("readInputCsv: too many channels");
    }
    InputTable table;
    table.channels = channels;
    std::vector<std::string_view> fields;
    const std::size_t limit =
        channels < SIZE_MAX / kMaxColumnBytes - 1 ? (channels + 1) * kMaxColumnBytes : SIZE_MAX - 1;
    bool firstLine = true;
    char separator = 0;
    forEachLine(in, limit, columnsText(channels), [&](std::size_t line, std::string_view text) {
        if (firstLine) {
            firstLine = false;
            if (!holdsNumber(text, fields)) {
                table.headerLine = line;
                return;
            }
        }
        if (separator == 0) separator = separatorOf(text);
        splitFields(text, separator, fields);
        if (fields.size() != channels + 1) {
            throw InputFileError(line, "expected " + columnsText(channels) + ", found " +
                                           std::to_string(fields.size()));
        }
        double t = numberAt(line, fields[0], " in column 1");
        if (std::isnan(t))
            throw InputFileError(line, "the time is NaN; rows must be in time order");
        if (!table.times.empty() && t < table.times.back()) {
            throw InputFileError(line, "time " + shortestText(t) +
                                           " is before the previous row's time " +
                                           shortestText(table.times.back()));
        }
        for (std::size_t c = 1; c < fields.size(); ++c) {
            table.values.push_back(
                numberAt(line, fields[c], " in column " + std::to_string(c + 1)));
        }
        table.times.push_back(t);
    });
    return table;
}

std::vector<double> readTimes(std::istream& in, std::size_t maxTimes) {
    std::vector<double> times;
    forEachLine(in, kMaxColumnBytes, "one hit time", [&](std::size_t line, std::string_view text) {
        if (times.size() == maxTimes) {
            throw InputFileError(line, "more than " + std::to_string(maxTimes) +
                                           " hit times: at most " + std::to_string(maxTimes) +
                                           " sample hits are allowed");
        }
        times.push_back(numberAt(line, text, ""));
    });
    return times;
}

}  // namespace vornalek::cli
