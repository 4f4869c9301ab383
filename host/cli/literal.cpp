// Parser of argument literals. Grammar, blanks (spaces, tabs) allowed
// around every token:
//
//   literal  := value END
//   value    := number | TEXT | 'true' | 'false' | matrix | cell | call
//   number   := term [('+' | '-') term]       one term real, one imaginary
//   term     := ['+' | '-'] (DECIMAL | IMAGINARY | 'Inf' | 'inf' | 'NaN' | 'nan')
//   matrix   := '[' rows(number) ']'          double
//
// IMAGINARY is a decimal with i or j appended (`2i`). A number or matrix
// whose imaginary parts are all zero is real (`1+0i` is 1), as arithmetic
// makes it; complex(re, im) keeps a zero imaginary part.
//   cell     := '{' rows(value) '}'
//   rows(e)  := row(e) (';' row(e))*          empty rows are skipped
//   row(e)   := [e (sep e)* [',']]            sep: ',' or blanks
//   call     := NAME '(' [value (',' value)*] ')'
//
// Between elements, a sign after blanks and directly before its number
// starts a new element (`[1 -2]`, `[1 -2i]`); any other sign there joins a
// real and an imaginary term (`[1 - 2i]`) or would be arithmetic, which
// literals do not have.
#include "host/cli/literal.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/cli/literal_builders.h"
#include "host/cli/literal_classes.h"
#include "host/cli/literal_lexer.h"
#include "host/common/plural.h"

namespace vornalek::cli {
namespace {

constexpr std::size_t kMaxNesting = 200;

std::string rowText(std::size_t n) {
    return "a row of " + countOf(n, "element");
}

bool isSign(TokenKind kind) { return kind == TokenKind::Plus || kind == TokenKind::Minus; }

bool closes(TokenKind kind) {
    return kind == TokenKind::RightParen || kind == TokenKind::RightBracket ||
           kind == TokenKind::RightBrace;
}

std::optional<double> namedNumber(std::string_view name) {
    if (name == "Inf" || name == "inf") return std::numeric_limits<double>::infinity();
    if (name == "NaN" || name == "nan") return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

bool isFunction(std::string_view name) {
    return name == "zeros" || name == "ones" || name == "complex" || name == "sparse" ||
           classFunction(name).has_value();
}

struct Term {
    double value;
    bool imaginary;
};

// Whether a token begins a term: real (false) or imaginary (true).
std::optional<bool> termKind(const Token& t) {
    if (t.kind == TokenKind::Number) return t.imaginary;
    if (t.kind == TokenKind::Name && namedNumber(t.name)) return false;
    return std::nullopt;
}

struct Argument {
    ArrayPtr value;
    std::size_t column;
};

class Parser {
public:
    explicit Parser(std::string_view text) : lex_(text) {}

    ArrayPtr parse() {
        ArrayPtr value = parseValue();
        const Token& rest = lex_.peek();
        if (rest.kind != TokenKind::End) lex_.fail(rest.offset, "end of text");
        return value;
    }

private:
    // Rows of elements from the opening token (consumed here) through
    // `close`. parseElement() reads one element; `closeText` names the
    // closing token and `separators` what may follow an element.
    template <class Element, class ParseElement>
    std::vector<std::vector<Element>> parseRows(TokenKind close, const char* closeText,
                                                const char* separators,
                                                ParseElement parseElement) {
        lex_.next();
        std::vector<std::vector<Element>> rows;
        std::vector<Element> row;
        std::size_t rowOffset = 0;
        bool afterElement = false;
        auto endRow = [&] {
            if (row.empty()) return;
            if (!rows.empty() && row.size() != rows.front().size()) {
                lex_.fail(rowOffset, rowText(rows.front().size()));
            }
            rows.push_back(std::move(row));
            row.clear();
        };
        for (;;) {
            const Token& t = lex_.peek();
            if (t.kind == close) {
                lex_.next();
                endRow();
                return rows;
            }
            if (t.kind == TokenKind::End) lex_.fail(t.offset, closeText);
            if (t.kind == TokenKind::Semicolon) {
                lex_.next();
                endRow();
                afterElement = false;
                continue;
            }
            if (t.kind == TokenKind::Comma && afterElement) {
                lex_.next();
                afterElement = false;
                continue;
            }
            if (afterElement) {
                bool separated = t.spaceBefore && !(isSign(t.kind) && t.spaceAfter) &&
                                 t.kind != TokenKind::Other && !closes(t.kind);
                if (!separated) lex_.fail(t.offset, separators);
            }
            if (row.empty()) rowOffset = t.offset;
            row.push_back(parseElement());
            afterElement = true;
        }
    }

    Term parseTerm() {
        bool negative = false;
        if (isSign(lex_.peek().kind)) negative = lex_.next().kind == TokenKind::Minus;
        const Token& t = lex_.peek();
        std::optional<bool> kind = termKind(t);
        if (!kind) lex_.fail(t.offset, "a number");
        double v = t.kind == TokenKind::Number ? t.number : *namedNumber(t.name);
        lex_.next();
        return {negative ? -v : v, *kind};
    }

    // A real or complex number. In a list (`inList`), a sign after blanks
    // and directly before its term begins the next element instead of
    // joining the two terms.
    Complex parseNumber(bool inList) {
        Term first = parseTerm();
        Complex number;
        (first.imaginary ? number.im : number.re) = first.value;
        const Token& sign = lex_.peek();
        if (isSign(sign.kind) && !(inList && sign.spaceBefore && !sign.spaceAfter)) {
            std::optional<bool> kind = termKind(lex_.peekSecond());
            if (kind && *kind != first.imaginary) {
                Term second = parseTerm();
                (second.imaginary ? number.im : number.re) = second.value;
            }
        }
        return number;
    }

    ArrayPtr parseMatrix() {
        auto rows = parseRows<Complex>(TokenKind::RightBracket, "']'", "',', ';' or ']'",
                                       [this] { return parseNumber(true); });
        std::size_t m = rows.size();
        std::size_t n = m > 0 ? rows.front().size() : 0;
        std::vector<Complex> values;
        for (const auto& row : rows) values.insert(values.end(), row.begin(), row.end());
        return makeMatrix(m, n, values);
    }

    ArrayPtr parseCell() {
        auto rows = parseRows<ArrayPtr>(TokenKind::RightBrace, "'}'", "',', ';' or '}'",
                                        [this] { return parseValue(true); });
        std::size_t m = rows.size();
        std::size_t n = m > 0 ? rows.front().size() : 0;
        ArrayPtr cell = owned(mxCreateCellMatrix(m, n));
        for (std::size_t r = 0; r < m; ++r) {
            for (std::size_t c = 0; c < n; ++c) {
                mxSetCell(cell.get(), r + c * m, rows[r][c].release());
            }
        }
        return cell;
    }

    // The arguments of a call, '(' through ')': minCount to maxCount values.
    std::vector<Argument> parseArguments(std::size_t minCount, std::size_t maxCount) {
        const Token& open = lex_.peek();
        if (open.kind != TokenKind::LeftParen) lex_.fail(open.offset, "'('");
        lex_.next();
        std::vector<Argument> args;
        if (lex_.peek().kind != TokenKind::RightParen) {
            for (;;) {
                std::size_t column = lex_.column(lex_.peek().offset);
                args.push_back({parseValue(), column});
                const Token& t = lex_.peek();
                if (t.kind == TokenKind::RightParen) break;
                bool full = args.size() == maxCount;
                if (t.kind != TokenKind::Comma || full) {
                    lex_.fail(t.offset, full || t.kind == TokenKind::End ? "')'" : "',' or ')'");
                }
                lex_.next();
            }
        }
        if (args.size() < minCount) lex_.fail(lex_.peek().offset, "a value");
        lex_.next();
        return args;
    }

    ArrayPtr parseCall(const Token& name) {
        std::size_t column = lex_.column(name.offset);
        if (name.name == "zeros" || name.name == "ones") {
            double fill = name.name == "ones" ? 1.0 : 0.0;
            auto args = parseArguments(0, 2);
            std::size_t m = 1;
            std::size_t n = 1;
            if (!args.empty()) m = n = sizeArgument(args[0].value.get(), args[0].column);
            if (args.size() == 2) n = sizeArgument(args[1].value.get(), args[1].column);
            return makeFilled(m, n, fill, column);
        }
        if (name.name == "complex") {
            auto args = parseArguments(1, 2);
            bool withIm = args.size() == 2;
            return makeComplex(args[0].value.get(), args[0].column,
                               withIm ? args[1].value.get() : nullptr, withIm ? args[1].column : 0);
        }
        if (name.name == "sparse") {
            auto args = parseArguments(1, 2);
            if (args.size() == 1) return makeSparse(args[0].value.get(), args[0].column);
            std::size_t m = sizeArgument(args[0].value.get(), args[0].column);
            std::size_t n = sizeArgument(args[1].value.get(), args[1].column);
            return makeEmptySparse(m, n, column);
        }
        mxClassID target = *classFunction(name.name);
        auto args = parseArguments(1, 1);
        return convertClass(args[0].value.get(), target, args[0].column);
    }

    // A value; `inList` when it is an element of a cell.
    ArrayPtr parseValue(bool inList = false) {
        if (depth_ == kMaxNesting) {
            lex_.fail(lex_.peek().offset,
                      "at most " + std::to_string(kMaxNesting) + " levels of nesting");
        }
        ++depth_;
        ArrayPtr value = parseValueHere(inList);
        --depth_;
        return value;
    }

    ArrayPtr parseValueHere(bool inList) {
        const Token& t = lex_.peek();
        switch (t.kind) {
            case TokenKind::Number:
            case TokenKind::Plus:
            case TokenKind::Minus:
                return makeScalar(parseNumber(inList));
            case TokenKind::Text:
                return makeText(lex_.next().text);
            case TokenKind::LeftBracket:
                return parseMatrix();
            case TokenKind::LeftBrace:
                return parseCell();
            case TokenKind::Name:
                break;
            default:
                lex_.fail(t.offset, "a value");
        }
        if (namedNumber(t.name)) return makeScalar(parseNumber(inList));
        if (t.name == "true" || t.name == "false") {
            return makeLogicalScalar(lex_.next().name == "true");
        }
        if (!isFunction(t.name)) lex_.fail(t.offset, "a value, not '" + std::string(t.name) + "'");
        Token name = lex_.next();
        return parseCall(name);
    }

    Lexer lex_;
    std::size_t depth_ = 0;
};

}  // namespace

ArrayPtr parseLiteral(std::string_view text) { return Parser(text).parse(); }

}  // namespace vornalek::cli
