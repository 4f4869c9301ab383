// SPDX-License-Identifier: MIT
// Readers of the input files. A number is a C-locale decimal (`2`, `-1.5`,
// `.5`, `1e-3`) or, in any letter case, `inf`, `-inf`, `nan`; blanks
// (spaces, tabs) around it are ignored, and so is a carriage return at the
// end of a line.
#include "host/literal/input_files.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "host/common/double_text.h"
#include "host/common/plural.h"
#include "host/literal/echo_text.h"
#include "host/literal/number_text.h"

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

// Reads lines of at most `limit` bytes, skipping blank ones, comment
// lines (a '#' first after the blanks) and a UTF-8 byte-order mark at the
// start; calls row(line number, trimmed line).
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
        if (!text.empty() && text.front() != '#') row(number, text);
    }
    if (in.bad()) throw InputFileError(number + 1, "the file cannot be read");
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

// The separators a table may use, in the order a tie is settled.
constexpr char kSeparators[] = {',', ';', ' '};

const char* separatorName(char separator) {
    return separator == ',' ? "commas" : separator == ';' ? "semicolons" : "blanks";
}

// A field that is a number once its one comma is read as a decimal point
// ("1,5"): what a table written with a decimal comma holds.
std::optional<std::string> decimalCommaNumber(std::string_view field) {
    field = trimBlanks(field);
    const std::size_t comma = field.find(',');
    if (comma == std::string_view::npos || field.find(',', comma + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string pointed(field);
    pointed[comma] = '.';
    if (!parseNumberField(pointed)) return std::nullopt;
    return pointed;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether a field that reads as an infinity wrote one: "1e400" is read as
// one but is no number a double holds.
bool writtenInfinity(std::string_view field) {
    return field.find_first_of("iI") != std::string_view::npos;
}

// The number in a field; a field that is none is refused, a decimal comma
// named where the comma does not separate the fields, a decimal beyond the
// largest double named as such.
double numberAt(std::size_t line, std::string_view field, const std::string& where,
                bool commaMayBeDecimal = false) {
    field = trimBlanks(field);
    std::optional<double> value = parseNumberField(field);
    if (value && std::isinf(*value) && !writtenInfinity(field)) {
        throw InputFileError(line, "expected a number" + where + ", found " + quoted(field) +
                                       ", which is beyond the largest double");
    }
    if (!value) {
        std::string found = field.empty() ? std::string("nothing") : quoted(field);
        std::optional<std::string> pointed;
        if (commaMayBeDecimal) pointed = decimalCommaNumber(field);
        if (pointed) {
            found += ", a number with a decimal comma: write the decimal point, " +
                     echoText(*pointed, kQuotedLength);
        }
        throw InputFileError(line, "expected a number" + where + ", found " + found);
    }
    return *value;
}

// How many fields read as numbers, a decimal comma counted when
// `decimalComma`.
std::size_t numberCount(const std::vector<std::string_view>& fields, bool decimalComma) {
    std::size_t count = 0;
    for (std::string_view field : fields) {
        if (parseNumberField(trimBlanks(field)) || (decimalComma && decimalCommaNumber(field))) {
            ++count;
        }
    }
    return count;
}

bool separates(std::string_view line, char separator) {
    return line.find_first_of(separator == ' '
                                  ? std::string_view(" \t")
                                  : std::string_view(&separator, 1)) != std::string_view::npos;
}

// The separator of a table, from its first line, column names or data: of
// the separators the line holds that split it into `columns` fields, one
// under which every field reads as a number (the data of a first row),
// else one under which none does (column names such as "time,channel 1",
// whose blanks would split them otherwise), else the one under which most
// fields read as numbers; the comma, then the semicolon, then blanks on a
// tie. The comma for a line of one field; 0 when none splits it into
// `columns` fields.
char separatorOf(std::string_view line, std::size_t columns,
                 std::vector<std::string_view>& fields) {
    char best = 0;
    std::size_t bestCount = 0;
    char names = 0;
    bool any = false;
    for (char separator : kSeparators) {
        if (!separates(line, separator)) continue;
        any = true;
        splitFields(line, separator, fields);
        if (fields.size() != columns) continue;
        // A decimal comma goes with semicolons, as in tables written with one.
        const std::size_t count = numberCount(fields, separator == ';');
        if (count == 0 && names == 0) names = separator;
        if (best == 0 || count > bestCount) {
            best = separator;
            bestCount = count;
        }
    }
    if (!any && columns == 1) return kSeparators[0];
    if (bestCount < columns && names != 0) return names;
    return best;
}

// The separator a line shows, to count the fields of a line that no
// separator splits into the table's columns: a comma, else a semicolon,
// else blanks.
char presentSeparator(std::string_view line) {
    if (line.find(',') != std::string_view::npos) return ',';
    if (line.find(';') != std::string_view::npos) return ';';
    return ' ';
}

// The separator, other than `used`, that splits a line into `columns`
// fields; 0 when none does.
char fittingSeparator(std::string_view line, std::size_t columns, char used,
                      std::vector<std::string_view>& fields) {
    for (char separator : kSeparators) {
        if (separator == used || !separates(line, separator)) continue;
        splitFields(line, separator, fields);
        if (fields.size() == columns) return separator;
    }
    return 0;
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
    const std::size_t columns = channels + 1;
    char separator = 0;
    std::size_t firstLine = 0;
    forEachLine(in, limit, columnsText(channels), [&](std::size_t line, std::string_view text) {
        if (firstLine == 0) {
            // The first line, column names or data, chooses the separator;
            // column names are a line of the table's columns without a number.
            firstLine = line;
            separator = separatorOf(text, columns, fields);
            if (separator == 0) {
                splitFields(text, presentSeparator(text), fields);
                throw InputFileError(line, "expected " + columnsText(channels) + ", found " +
                                               std::to_string(fields.size()));
            }
            splitFields(text, separator, fields);
            // A decimal comma makes a number of a field, not a column name.
            if (numberCount(fields, separator != ',') == 0) {
                table.headerLine = line;
                return;
            }
        }
        splitFields(text, separator, fields);
        if (fields.size() != columns) {
            std::string message =
                "expected " + columnsText(channels) + ", found " + std::to_string(fields.size());
            std::vector<std::string_view> other;
            if (const char fits = fittingSeparator(text, columns, separator, other)) {
                message += std::string("; the line is separated by ") + separatorName(fits) +
                           ", line " + std::to_string(firstLine) + " by " +
                           separatorName(separator);
            }
            throw InputFileError(line, message);
        }
        const bool commaMayBeDecimal = separator != ',';
        double t = numberAt(line, fields[0], " in column 1", commaMayBeDecimal);
        if (std::isnan(t))
            throw InputFileError(line, "the time is NaN; rows must be in time order");
        if (!table.times.empty() && t < table.times.back()) {
            throw InputFileError(line, "time " + shortestText(t) +
                                           " is before the previous row's time " +
                                           shortestText(table.times.back()));
        }
        for (std::size_t c = 1; c < fields.size(); ++c) {
            table.values.push_back(numberAt(line, fields[c], " in column " + std::to_string(c + 1),
                                            commaMayBeDecimal));
        }
        table.times.push_back(t);
    });
    return table;
}

std::vector<double> readTimes(std::istream& in, std::size_t maxTimes, std::size_t* headerLine) {
    std::vector<double> times;
    bool first = true;
    forEachLine(in, kMaxColumnBytes, "one hit time", [&](std::size_t line, std::string_view text) {
        // A first line that begins with a letter and is no number (inf,
        // nan) is the column's name, as in an input table.
        if (first && isLetter(text.front()) && !parseNumberField(text)) {
            first = false;
            if (headerLine) *headerLine = line;
            return;
        }
        first = false;
        if (times.size() == maxTimes) {
            throw InputFileError(line, "more than " + std::to_string(maxTimes) +
                                           " hit times: at most " + std::to_string(maxTimes) +
                                           " sample hits are allowed");
        }
        times.push_back(numberAt(line, text, "", true));
    });
    return times;
}

}  // namespace vornalek::cli
