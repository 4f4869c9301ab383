// The plotter's reader of data files: bounded reading of the bytes line by
// line, and the values of each line read as the number format wrote them.
// SPDX-License-Identifier: MIT
#include "host/cli/data_rows.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "block/number_format.h"
#include "gateway/protocol.h"
#include "host/cli/usage_error.h"
#include "host/common/plural.h"
#include "host/literal/echo_text.h"

namespace vornalek::cli {

namespace {

// unique_ptr calls this only for a non-null file, so fclose gets no null pointer, and the file is
// closed on the throwing paths as well.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// '\r' counts as a blank, so the line ends of a CRLF file disappear as padding.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isTokenChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
           c == '-';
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

// Room for the longest text of one value (%f of the largest double at the
// largest precision), and more.
constexpr std::size_t kLongestValue = 4700;

bool isHexPrefix(const char* p, const char* end) {
    return end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

// A floating value's text at p: strtod's reading of the token there (a run
// of letters, digits, points and signs) copied with its terminator, so that
// strtod never reads past the line. Hexadecimal digits only where `hex`
// (%a); a value beyond the doubles is none; a subnormal is what it is.
std::optional<double> floatingAt(const char*& p, const char* end, bool hex) {
    const char* stop = p;
    while (stop < end && isTokenChar(*stop)) ++stop;
    const std::size_t length = static_cast<std::size_t>(stop - p);
    if (length == 0 || length >= kLongestValue) return std::nullopt;
    const char* digits = p + (*p == '+' || *p == '-' ? 1 : 0);
    if (digits < stop && isHexPrefix(digits, stop) != hex && isDigit(*digits)) return std::nullopt;
    char token[kLongestValue];
    std::memcpy(token, p, length);
    token[length] = '\0';
    char* last = nullptr;
    errno = 0;
    const double v = std::strtod(token, &last);
    if (last == token) return std::nullopt;
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;
    p += last - token;
    return v;
}

// An integer's magnitude in `base` at p (digits of either case), advancing
// past it; none when there is no digit or it is beyond 64 bits.
std::optional<std::uint64_t> magnitudeAt(const char*& p, const char* end, unsigned base) {
    std::uint64_t magnitude = 0;
    const char* start = p;
    for (; p < end; ++p) {
        const char c = *p;
        unsigned digit = base;
        if (isDigit(c)) digit = static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'z') digit = static_cast<unsigned>(c - 'a') + 10;
        if (c >= 'A' && c <= 'Z') digit = static_cast<unsigned>(c - 'A') + 10;
        if (digit >= base) break;
        if (magnitude > (UINT64_MAX - digit) / base) return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    if (p == start) return std::nullopt;
    return magnitude;
}

// The value of an integer argument's bits in the port's type: cut to the
// type's width, and signed when the type is. Nothing for floating types.
std::optional<double> inPortType(std::uint64_t bits, std::int32_t typeId) {
    unsigned width = 0;
    bool isSigned = false;
    switch (typeId) {
    case OUTPUT_INT8: width = 8, isSigned = true; break;
    case OUTPUT_UINT8: width = 8; break;
    case OUTPUT_INT16: width = 16, isSigned = true; break;
    case OUTPUT_UINT16: width = 16; break;
    case OUTPUT_INT32: width = 32, isSigned = true; break;
    case OUTPUT_UINT32: width = 32; break;
    case OUTPUT_BOOLEAN: width = 8; break;
    default: return std::nullopt;
    }
    const std::uint64_t cut = bits & ((std::uint64_t{1} << width) - 1);
    const std::uint64_t sign = std::uint64_t{1} << (width - 1);
    if (isSigned && (cut & sign) != 0)
        return static_cast<double>(cut) - static_cast<double>(std::uint64_t{1} << width);
    return static_cast<double>(cut);
}

// An integer value as the rule writes it at p: a sign where the rule is
// signed, 0x before hexadecimal digits where # put it, the digits in the
// rule's base; in the port's type when it is known.
std::optional<double> integerAt(const ConversionRule& rule, const char*& p, const char* end,
                                std::optional<std::int32_t> typeId) {
    bool negative = false;
    if (rule.isSigned && p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    if (rule.base == 16 && isHexPrefix(p, end) && end - p > 2) {
        const char* digits = p + 2;
        if (magnitudeAt(digits, end, 16)) p += 2;
    }
    const std::optional<std::uint64_t> magnitude = magnitudeAt(p, end, rule.base);
    if (!magnitude) return std::nullopt;
    // The argument's bits, modulo 2^64, as the block handed them.
    const std::uint64_t bits = negative ? 0 - *magnitude : *magnitude;
    if (typeId) {
        if (const std::optional<double> typed = inPortType(bits, *typeId)) return typed;
    }
    const double v = static_cast<double>(*magnitude);
    return negative ? -v : v;
}

// Matches the literal text of a form at p: a blank of the literal stands
// for any run of blanks (padding included), anything else for itself.
bool matchLiteral(const std::string& literal, const char*& p, const char* end) {
    // p advances even when the match fails, so the caller's message shows the text at the
    // mismatch. A blank also matches no blanks at all, which lets a trailing blank of the format
    // be absent at the end of a line.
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

// The format's text without its conversion, %% read as %.
std::string literalText(const std::string& format, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i) {
        text += format[i];
        if (format[i] == '%' && i + 1 < end && format[i + 1] == '%') ++i;
    }
    return text;
}

// The reader of the lines of one data file.
class RowReader {
public:
    RowReader(const std::string& name, const std::optional<ValueForm>& form,
              std::optional<std::int32_t> typeId)
        : name_(name), form_(form), typeId_(typeId) {}

    void line(const char* p, const char* end) {
        ++number_;
        const std::size_t before = rows_.values.size();
        if (form_) {
            formValues(p, end);
        } else {
            decimalValues(p, end);
        }
        const std::size_t count = rows_.values.size() - before;
        if (count == 0) {
            if (std::all_of(p, end, isBlank)) return;
            throw UsageError(echoText(name_) + ": line " + std::to_string(number_) +
                             " holds no number");
        }
        if (rows_.channels == 0) rows_.channels = count;
        if (count != rows_.channels) {
            throw UsageError(echoText(name_) + ": line " + std::to_string(number_) + " holds " +
                             countOf(count, "number") + ", the first line " +
                             std::to_string(rows_.channels));
        }
    }

    DataRows finish() {
        if (rows_.values.empty())
            throw UsageError(echoText(name_) + ": the data file holds no rows");
        return std::move(rows_);
    }

private:
    void keep(double v) {
        rows_.values.push_back(v);
        if (std::isfinite(v)) rows_.anyFinite = true;
    }

    void decimalValues(const char* p, const char* end) {
        while (p < end) {
            if (!isTokenChar(*p)) {
                ++p;
                continue;
            }
            const char* start = p;
            const char* stop = p;
            while (stop < end && isTokenChar(*stop)) ++stop;
            const std::optional<double> v = floatingAt(p, stop, false);
            if (!v || p != stop) {
                throw UsageError(echoText(name_) + ": line " + std::to_string(number_) + ": '" +
                                 echoText(std::string(start, stop)) +
                                 "' is not a decimal number; give the data file's number format "
                                 "with --format");
            }
            keep(*v);
        }
    }

    [[noreturn]] void refuse(const char* at, const char* end) const {
        throw UsageError(echoText(name_) + ": line " + std::to_string(number_) + ": " +
                         textAt(at, end) + " is not a value as '" + echoText(form_->format) +
                         "' writes it");
    }

    void formValues(const char* p, const char* end) {
        const ValueForm& form = *form_;
        const ConversionRule& rule = *form.rule;
        while (true) {
            const char* at = p;
            while (at < end && isBlank(*at)) ++at;
            if (at == end) break;
            if (!matchLiteral(form.prefix, p, end)) refuse(p, end);
            while (p < end && isBlank(*p)) ++p;
            if (p == end) refuse(p, end);
            const std::optional<double> v = rule.floating ? floatingAt(p, end, rule.base == 16)
                                                          : integerAt(rule, p, end, typeId_);
            if (!v) refuse(p, end);
            keep(*v);
            while (p < end && isBlank(*p)) ++p;
            if (!matchLiteral(form.suffix, p, end)) refuse(p, end);
        }
    }

    const std::string& name_;
    const std::optional<ValueForm>& form_;
    std::optional<std::int32_t> typeId_;
    std::size_t number_ = 0;
    DataRows rows_;
};

}  // namespace

DataRows readDataRows(const std::string& text, const std::string& name,
                      const std::optional<ValueForm>& form, std::optional<std::int32_t> typeId) {
    RowReader reader(name, form, typeId);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* lineEnd =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!lineEnd) lineEnd = end;
        reader.line(p, lineEnd);
        p = lineEnd < end ? lineEnd + 1 : end;
    }
    return reader.finish();
}

DataRows readDataFile(const std::string& path, const std::optional<ValueForm>& form,
                      std::optional<std::int32_t> typeId) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        // Memory running out is no fault of the command line.
        if (errno == ENOMEM) throw std::bad_alloc();
        throw UsageError("cannot open the data file " + echoText(path) +
                         (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    }
    RowReader reader(path, form, typeId);
    // A line that runs over the end of a chunk waits in `pending`.
    std::string pending;
    std::vector<char> chunk(std::size_t{1} << 16);
    std::size_t total = 0;
    while (true) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (n > kMaxDataFileBytes - total) {
            throw UsageError("the data file " + echoText(path) + " is larger than " +
                             std::to_string(kMaxDataFileBytes >> 20) +
                             " MiB, more than a picture is drawn of");
        }
        total += n;
        const char* p = chunk.data();
        const char* const end = p + n;
        if (std::memchr(p, '\0', n) != nullptr) {
            throw UsageError("the data file " + echoText(path) +
                             " holds a zero byte: it is no text of values");
        }
        while (p < end) {
            const char* lineEnd =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (!lineEnd) {
                pending.append(p, end);
                break;
            }
            if (pending.empty()) {
                reader.line(p, lineEnd);
            } else {
                pending.append(p, lineEnd);
                reader.line(pending.data(), pending.data() + pending.size());
                pending.clear();
            }
            p = lineEnd + 1;
        }
        if (n < chunk.size()) break;
    }
    if (std::ferror(file.get())) {
        throw UsageError("cannot read the data file " + echoText(path) +
                         (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    }
    if (!pending.empty()) reader.line(pending.data(), pending.data() + pending.size());
    return reader.finish();
}

std::optional<ValueForm> valueFormOf(const std::string& format) {
    // The block's own reading of the format, for floating data and else for
    // integer data.
    NumberConversion conversion = {};
    int32_t argument = numberFormatConversion(format.c_str(), OUTPUT_DOUBLE, &conversion);
    if (argument <= FORMAT_ARG_NONE)
        argument = numberFormatConversion(format.c_str(), OUTPUT_INT32, &conversion);
    if (argument <= FORMAT_ARG_NONE || format.find('\0') != std::string::npos) return std::nullopt;
    if (conversion.rule->text == TEXT_CHARACTER) return std::nullopt;
    ValueForm form;
    form.format = format;
    form.rule = conversion.rule;
    form.letter = conversion.rule->letter;
    form.prefix = literalText(format, 0, conversion.begin);
    form.suffix = literalText(format, conversion.end, format.size());
    return form;
}

std::string readableConversions() {
    std::string floating;
    std::string integer;
    for (std::size_t i = 0; const ConversionRule* rule = conversionRuleAt(i); ++i) {
        if (rule->upper || rule->text == TEXT_CHARACTER) continue;
        (rule->floating ? floating : integer) += rule->letter;
    }
    std::sort(floating.begin(), floating.end());
    auto spaced = [](const std::string& letters) {
        std::string text;
        for (char c : letters) text += (text.empty() ? "" : " ") + std::string(1, c);
        return text;
    };
    return spaced(floating) + ", " + spaced(integer);
}

bool readsAsUnsigned(const ValueForm& form) {
    return !form.rule->floating && !form.rule->isSigned && form.rule->text != TEXT_CHARACTER;
}

std::optional<std::int32_t> outputTypeOfName(const std::string& name) {
    static const char* const names[] = {"double", "single", "int8",   "uint8",  "int16",
                                        "uint16", "int32",  "uint32", "boolean"};
    for (std::int32_t id = OUTPUT_DOUBLE; id <= OUTPUT_BOOLEAN; ++id) {
        if (name == names[id]) return id;
    }
    return std::nullopt;
}

}  // namespace vornalek::cli
