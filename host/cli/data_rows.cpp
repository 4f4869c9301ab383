// The plotter's reader of data files: bounded, checked reading of the
// bytes, and the values of each line read as the number format wrote them.
// SPDX-License-Identifier: MIT
#include "host/cli/data_rows.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "host/cli/usage_error.h"
#include "host/common/plural.h"
#include "host/literal/echo_text.h"

namespace vornalek::cli {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isTokenChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '.' ||
           c == '+' || c == '-';
}

// The text that stands where a value or the format's text was expected,
// for a message: from the next character that is not a blank up to the
// blank after it, at most 24 bytes.
std::string textAt(const char* p, const char* end) {
    while (p < end && isBlank(*p)) ++p;
    const char* stop = p;
    while (stop < end && !isBlank(*stop) && stop - p < 24) ++stop;
    if (stop == p) return "the end of the line";
    return "'" + echoText(std::string(p, stop)) + "'";
}

// A decimal number filling [p, end): strtod's forms without hexadecimal.
std::optional<double> decimalToken(const std::string& token) {
    std::size_t digits = token[0] == '+' || token[0] == '-' ? 1 : 0;
    if (token.size() > digits + 1 && token[digits] == '0' &&
        (token[digits + 1] == 'x' || token[digits + 1] == 'X')) {
        return std::nullopt;
    }
    char* stop = nullptr;
    const double v = std::strtod(token.c_str(), &stop);
    if (stop != token.c_str() + token.size()) return std::nullopt;
    return v;
}

std::vector<double> decimalValues(const char* p, const char* end, const std::string& name,
                                  std::size_t line) {
    std::vector<double> values;
    while (p < end) {
        if (!isTokenChar(*p)) {
            ++p;
            continue;
        }
        const char* start = p;
        while (p < end && isTokenChar(*p)) ++p;
        const std::string token(start, p);
        const std::optional<double> v = decimalToken(token);
        if (!v) {
            throw UsageError(echoText(name) + ": line " + std::to_string(line) + ": '" +
                             echoText(token) +
                             "' is not a decimal number; give the data file's number format "
                             "with --format");
        }
        values.push_back(*v);
    }
    return values;
}

// Matches the literal text of a form at p: a blank of the literal stands
// for any run of blanks (padding included), anything else for itself.
bool matchLiteral(const std::string& literal, const char*& p, const char* end) {
    for (char c : literal) {
        if (isBlank(c)) {
            while (p < end && isBlank(*p)) ++p;
        } else if (p < end && *p == c) {
            ++p;
        } else {
            return false;
        }
    }
    return true;
}

// Room for the longest text of one value (%f of the largest double at the
// largest precision), and more.
constexpr std::size_t kLongestValue = 4700;

// One value as the conversion letter writes it, at p (after padding).
std::optional<double> readValue(char letter, const char*& p, const char* end) {
    const std::size_t left = static_cast<std::size_t>(end - p);
    const std::string rest(p, left < kLongestValue ? left : kLongestValue);
    const char* begin = rest.c_str();
    char* stop = nullptr;
    double v = 0.0;
    errno = 0;
    if (std::strchr("aAeEfFgG", letter)) {
        if (isBlank(*begin)) return std::nullopt;
        v = std::strtod(begin, &stop);
    } else if (letter == 'd' || letter == 'i') {
        if (!(*begin == '-' || *begin == '+' || (*begin >= '0' && *begin <= '9')))
            return std::nullopt;
        v = static_cast<double>(std::strtoll(begin, &stop, 10));
    } else {
        // u o x X print no sign; strtoull would take one and negate.
        const int base = letter == 'u' ? 10 : letter == 'o' ? 8 : 16;
        const unsigned char first = static_cast<unsigned char>(*begin);
        if (!(std::isxdigit(first) != 0 && (base == 16 || (first >= '0' && first <= '9'))))
            return std::nullopt;
        v = static_cast<double>(std::strtoull(begin, &stop, base));
    }
    if (stop == begin || errno == ERANGE) return std::nullopt;
    p += stop - begin;
    return v;
}

std::vector<double> formValues(const ValueForm& form, const char* p, const char* end,
                               const std::string& name, std::size_t line) {
    std::vector<double> values;
    auto refuse = [&](const char* at) {
        throw UsageError(echoText(name) + ": line " + std::to_string(line) + ": " +
                         textAt(at, end) + " is not a value as '" + echoText(form.format) +
                         "' writes it");
    };
    while (true) {
        const char* at = p;
        while (at < end && isBlank(*at)) ++at;
        if (at == end) break;
        if (!matchLiteral(form.prefix, p, end)) refuse(p);
        while (p < end && isBlank(*p)) ++p;
        if (p == end) refuse(p);
        const std::optional<double> v = readValue(form.letter, p, end);
        if (!v) refuse(p);
        values.push_back(*v);
        while (p < end && isBlank(*p)) ++p;
        if (!matchLiteral(form.suffix, p, end)) refuse(p);
    }
    return values;
}

}  // namespace

std::string readDataFile(const std::string& path) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        // Memory running out is no fault of the command line.
        if (errno == ENOMEM) throw std::bad_alloc();
        throw UsageError("cannot open the data file " + echoText(path) +
                         (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    }
    std::string text;
    char chunk[65536];
    while (true) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        if (n > kMaxDataFileBytes - text.size()) {
            throw UsageError("the data file " + echoText(path) + " is larger than " +
                             std::to_string(kMaxDataFileBytes >> 20) +
                             " MiB, more than a picture is drawn of");
        }
        if (std::memchr(chunk, '\0', n) != nullptr) {
            throw UsageError("the data file " + echoText(path) +
                             " holds a zero byte: it is no text of values");
        }
        text.append(chunk, n);
        if (n < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        throw UsageError("cannot read the data file " + echoText(path) +
                         (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    }
    return text;
}

std::optional<ValueForm> valueFormOf(const std::string& format) {
    ValueForm form;
    form.format = format;
    std::string* literal = &form.prefix;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            *literal += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            *literal += '%';
            ++i;
            continue;
        }
        if (form.letter != 0) return std::nullopt;
        ++i;
        while (i < format.size() && std::strchr("-+ #0123456789.hlL", format[i])) ++i;
        if (i >= format.size() || !std::strchr("aAeEfFgGdiuoxX", format[i])) return std::nullopt;
        form.letter = format[i];
        literal = &form.suffix;
    }
    if (form.letter == 0) return std::nullopt;
    return form;
}

std::vector<std::vector<double>> readDataRows(const std::string& text, const std::string& name,
                                              const std::optional<ValueForm>& form) {
    std::vector<std::vector<double>> rows;
    std::size_t number = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* lineEnd =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!lineEnd) lineEnd = end;
        ++number;
        std::vector<double> values = form ? formValues(*form, p, lineEnd, name, number)
                                          : decimalValues(p, lineEnd, name, number);
        const char* next = lineEnd < end ? lineEnd + 1 : end;
        bool blank = true;
        for (const char* q = p; q < lineEnd; ++q) blank = blank && isBlank(*q);
        p = next;
        if (values.empty() && blank) continue;
        if (values.empty()) {
            throw UsageError(echoText(name) + ": line " + std::to_string(number) +
                             " holds no number");
        }
        if (!rows.empty() && values.size() != rows.front().size()) {
            throw UsageError(echoText(name) + ": line " + std::to_string(number) + " holds " +
                             countOf(values.size(), "number") + ", the first line " +
                             std::to_string(rows.front().size()));
        }
        rows.push_back(std::move(values));
    }
    if (rows.empty()) throw UsageError(echoText(name) + ": the data file holds no rows");
    return rows;
}

}  // namespace vornalek::cli
