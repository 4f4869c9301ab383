// SPDX-License-Identifier: MIT
// Parser of argument literals. Grammar, blanks (spaces, tabs) allowed
// around every token:
//
//   literal  := value END
//   value    := numeric | TEXT | 'true' | 'false' | matrix | cell | call
//   numeric  := expr [':' expr [':' expr]]    a range a:b or a:s:b is a row
//   expr     := product (('+' | '-') product)*
//   product  := unary (('*' | '/') unary)*
//   unary    := ('+' | '-') unary | power
//   power    := operand ('^' ('+' | '-')* operand)*
//   operand  := DECIMAL | IMAGINARY | NAMED | '(' expr ')'
//   matrix   := '[' rows(numeric) ']'         double
//   cell     := '{' rows(value) '}'
//   rows(e)  := row(e) (';' row(e))*          empty rows are skipped
//   row(e)   := [e (sep e)* [',']]            sep: ',' or blanks
//   call     := NAME '(' [value (',' value)*] ')'
//
// The arithmetic is the dialog language's on scalars, with its precedence
// (-2^2 is -4, 2^3^2 is 64), in IEEE doubles; '.*', './' and '.^' are the
// same operators. NAMED is pi, eps, Inf, inf, NaN or nan. IMAGINARY is a
// decimal with i or j appended (`2i`); a number whose imaginary part is
// zero is real (`1+0i` is 1), as arithmetic makes it; complex(re, im)
// keeps a zero imaginary part.
//
// Between elements, a sign after blanks and directly before its operand
// starts a new element (`[1 -2]`, `[1 -2i]`); any other sign there is
// arithmetic (`[1 - 2]` is -1). Inside parentheses blanks separate
// nothing.
#include "host/literal/literal.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/common/plural.h"
#include "host/literal/echo_text.h"
#include "host/literal/literal_arithmetic.h"
#include "host/literal/literal_builders.h"
#include "host/literal/literal_classes.h"
#include "host/literal/literal_lexer.h"
#include "host/literal/literal_matrix.h"

namespace vornalek::cli {
namespace {

constexpr std::size_t kMaxNesting = 200;

std::string rowText(std::size_t n) { return "a row of " + countOf(n, "element"); }

bool isSign(TokenKind kind) { return kind == TokenKind::Plus || kind == TokenKind::Minus; }

bool closes(TokenKind kind) {
    return kind == TokenKind::RightParen || kind == TokenKind::RightBracket ||
           kind == TokenKind::RightBrace;
}

std::optional<double> namedNumber(std::string_view name) {
    if (name == "Inf" || name == "inf") return std::numeric_limits<double>::infinity();
    if (name == "NaN" || name == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (name == "pi") return 3.141592653589793;
    if (name == "eps") return std::numeric_limits<double>::epsilon();
    return std::nullopt;
}

std::optional<Operator> productOperator(TokenKind kind) {
    if (kind == TokenKind::Star) return Operator::Multiply;
    if (kind == TokenKind::Slash) return Operator::Divide;
    return std::nullopt;
}

bool isFunction(std::string_view name) {
    return name == "zeros" || name == "ones" || name == "complex" || name == "sparse" ||
           classFunction(name).has_value();
}

struct Argument {
    ArrayPtr value;
    std::size_t column;
};

class Parser {
public:
    Parser(std::string_view text, std::size_t maxBytes) : lex_(text), maxBytes_(maxBytes) {}

    ArrayPtr parse() {
        ArrayPtr value = parseValue();
        const Token& rest = lex_.peek();
        if (rest.kind != TokenKind::End) lex_.fail(rest.offset, "end of text");
        return value;
    }

private:
    // The rows of a bracket or brace, from the opening token (consumed
    // here) through `close`: entry(offset) reads one entry from the next
    // token, at byte offset `offset`, and endRow() ends each row, empty
    // ones included. `closeText` names the closing token and `separators`
    // what may follow an entry.
    template <class Entry, class EndRow>
    void parseRows(TokenKind close, const char* closeText, const char* separators, Entry entry,
                   EndRow endRow) {
        lex_.next();
        bool afterEntry = false;
        for (;;) {
            const Token& t = lex_.peek();
            if (t.kind == close) {
                lex_.next();
                endRow();
                return;
            }
            if (t.kind == TokenKind::End) lex_.fail(t.offset, closeText);
            if (t.kind == TokenKind::Semicolon) {
                lex_.next();
                endRow();
                afterEntry = false;
                continue;
            }
            if (t.kind == TokenKind::Comma && afterEntry) {
                lex_.next();
                afterEntry = false;
                continue;
            }
            if (afterEntry) {
                bool separated = t.spaceBefore && !(isSign(t.kind) && t.spaceAfter) &&
                                 t.kind != TokenKind::Other && !closes(t.kind);
                if (!separated) lex_.fail(t.offset, separators);
            }
            entry(t.offset);
            afterEntry = true;
        }
    }

    // An operand of arithmetic: a number, a named number or an expression
    // in parentheses (where blanks separate nothing).
    Complex parseOperand() {
        const Token& t = lex_.peek();
        if (t.kind == TokenKind::Number) {
            Complex v;
            (t.imaginary ? v.im : v.re) = t.number;
            lex_.next();
            return v;
        }
        if (t.kind == TokenKind::Name && namedNumber(t.name)) {
            Complex v{*namedNumber(t.name), 0.0};
            lex_.next();
            return v;
        }
        if (t.kind != TokenKind::LeftParen) lex_.fail(t.offset, "a number");
        lex_.next();
        Complex v = parseExpression(false);
        const Token& close = lex_.peek();
        if (close.kind != TokenKind::RightParen) lex_.fail(close.offset, "')'");
        lex_.next();
        return v;
    }

    // Powers bind tighter than signs, left to right; an exponent may carry
    // signs of its own (2^-1).
    Complex parsePower() {
        Complex base = parseOperand();
        while (lex_.peek().kind == TokenKind::Caret) {
            lex_.next();
            bool negative = false;
            while (isSign(lex_.peek().kind)) negative ^= lex_.next().kind == TokenKind::Minus;
            Complex exponent = parseOperand();
            base = apply(Operator::Power, base, negative ? negate(exponent) : exponent);
        }
        return base;
    }

    Complex parseUnary() {
        const TokenKind kind = lex_.peek().kind;
        if (!isSign(kind)) return parsePower();
        lex_.next();
        Complex v = parseUnary();
        return kind == TokenKind::Minus ? negate(v) : v;
    }

    Complex parseProduct() {
        Complex v = parseUnary();
        while (std::optional<Operator> op = productOperator(lex_.peek().kind)) {
            lex_.next();
            v = apply(*op, v, parseUnary());
        }
        return v;
    }

    // A sum. In a list (`inList`), a sign after blanks and directly before
    // its operand begins the next element instead.
    Complex parseExpression(bool inList) {
        Complex v = parseProduct();
        for (;;) {
            const Token& sign = lex_.peek();
            if (!isSign(sign.kind) || (inList && sign.spaceBefore && !sign.spaceAfter)) return v;
            const Operator op = sign.kind == TokenKind::Plus ? Operator::Add : Operator::Subtract;
            lex_.next();
            v = apply(op, v, parseProduct());
        }
    }

    double rangeBound(Complex v, std::size_t offset) {
        if (v.im != 0.0 || !std::isfinite(v.re)) lex_.fail(offset, "a real finite range bound");
        return v.re;
    }

    // A number, or a range by its bounds.
    struct Numeric {
        Complex number;
        std::optional<Range> range;
    };

    Numeric parseNumeric(bool inList) {
        const std::size_t offset = lex_.peek().offset;
        Complex first = parseExpression(inList);
        if (lex_.peek().kind != TokenKind::Colon) return {first, std::nullopt};
        lex_.next();
        const std::size_t secondOffset = lex_.peek().offset;
        Complex second = parseExpression(inList);
        double base = rangeBound(first, offset);
        double increment = 1.0;
        double limit = rangeBound(second, secondOffset);
        if (lex_.peek().kind == TokenKind::Colon) {
            lex_.next();
            const std::size_t limitOffset = lex_.peek().offset;
            increment = limit;
            limit = rangeBound(parseExpression(inList), limitOffset);
        }
        const std::size_t most = kMaxBytes / sizeof(double);
        std::optional<Range> range = rangeOf(base, increment, limit, most);
        if (!range) {
            lex_.fail(offset, "a range of at most " + std::to_string(most) + " elements");
        }
        // Refused by its count: no element is made before the array.
        if (range->count > (maxBytes_ - dataBytes_) / sizeof(double)) {
            lex_.fail(offset, literalLimitText());
        }
        return {first, range};
    }

    // A matrix is refused as soon as its elements so far would exceed an
    // array's bound (reported at the bracket) or, with the arrays made so
    // far, the literal's (reported at the entry that broke it).
    ArrayPtr parseMatrix() {
        const std::size_t column = lex_.column(lex_.peek().offset);
        MatrixRows rows;
        std::size_t rowOffset = 0;
        parseRows(
            TokenKind::RightBracket, "']'", "',', ';' or ']'",
            [&](std::size_t offset) {
                if (rows.rowElements() == 0) rowOffset = offset;
                Numeric v = parseNumeric(true);
                if (v.range) {
                    rows.addRange(*v.range);
                } else {
                    rows.addNumber(v.number);
                }
                checkArrayBytes(1, rows.elements(), rows.elementBytes(), column);
                if (rows.elements() > (maxBytes_ - dataBytes_) / rows.elementBytes()) {
                    lex_.fail(offset, literalLimitText());
                }
            },
            [&] {
                if (!rows.endRow()) lex_.fail(rowOffset, rowText(rows.columns()));
            });
        return rows.make();
    }

    ArrayPtr parseCell() {
        std::vector<std::vector<ArrayPtr>> rows;
        std::vector<ArrayPtr> row;
        std::size_t rowOffset = 0;
        parseRows(
            TokenKind::RightBrace, "'}'", "',', ';' or '}'",
            [&](std::size_t offset) {
                if (row.empty()) rowOffset = offset;
                row.push_back(parseValue(true));
            },
            [&] {
                if (row.empty()) return;
                if (!rows.empty() && row.size() != rows.front().size()) {
                    lex_.fail(rowOffset, rowText(rows.front().size()));
                }
                rows.push_back(std::move(row));
                row.clear();
            });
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
            // Refused before the array is made, as it may be large.
            checkArrayBytes(m, n, sizeof(double), column);
            if (m != 0 && n > (maxBytes_ - dataBytes_) / sizeof(double) / m) {
                lex_.fail(name.offset, literalLimitText());
            }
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
        const std::size_t offset = lex_.peek().offset;
        ArrayPtr value = parseValueHere(inList);
        --depth_;
        const std::size_t bytes = dataBytes(value.get());
        if (bytes > maxBytes_ - dataBytes_) lex_.fail(offset, literalLimitText());
        dataBytes_ += bytes;
        return value;
    }

    // A number, or a range as a row.
    ArrayPtr parseNumericValue(bool inList) {
        Numeric v = parseNumeric(inList);
        return v.range ? makeRangeRow(*v.range) : makeScalar(v.number);
    }

    ArrayPtr parseValueHere(bool inList) {
        const Token& t = lex_.peek();
        switch (t.kind) {
        case TokenKind::Number:
        case TokenKind::Plus:
        case TokenKind::Minus:
        case TokenKind::LeftParen: return parseNumericValue(inList);
        case TokenKind::Text: return makeText(lex_.next().text);
        case TokenKind::LeftBracket: return parseMatrix();
        case TokenKind::LeftBrace: return parseCell();
        case TokenKind::Name: break;
        default: lex_.fail(t.offset, "a value");
        }
        if (namedNumber(t.name)) return parseNumericValue(inList);
        if (t.name == "true" || t.name == "false") {
            return makeLogicalScalar(lex_.next().name == "true");
        }
        if (!isFunction(t.name)) lex_.fail(t.offset, "a value, not '" + echoText(t.name) + "'");
        Token name = lex_.next();
        return parseCall(name);
    }

    std::string literalLimitText() const {
        return "at most " + std::to_string(maxBytes_) + " bytes of data in one literal";
    }

    Lexer lex_;
    std::size_t maxBytes_;
    std::size_t depth_ = 0;
    std::size_t dataBytes_ = 0;  // held by the arrays made so far
};

}  // namespace

ArrayPtr parseLiteral(std::string_view text, std::size_t maxBytes) {
    return Parser(text, maxBytes).parse();
}

}  // namespace vornalek::cli
