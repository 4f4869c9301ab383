// SPDX-License-Identifier: MIT
// Tokens of an argument literal, read on demand from left to right.
#ifndef VORNALEK_LITERAL_LITERAL_LEXER_H
#define VORNALEK_LITERAL_LITERAL_LEXER_H

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace vornalek::cli {

enum class TokenKind {
    End,
    Number,  // unsigned decimal number, maybe imaginary (`2i`); signs are tokens of their own
    Name,    // letter, then letters, digits and underscores
    Text,    // quoted text, its quotes removed and '' made one quote
    LeftBracket,
    RightBracket,
    LeftBrace,
    RightBrace,
    LeftParen,
    RightParen,
    Comma,
    Semicolon,
    Plus,
    Minus,
    Star,   // * or .*
    Slash,  // / or ./
    Caret,  // ^ or .^
    Colon,
    Other  // any other character, a transposing quote among them
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::size_t offset = 0;    // byte offset of its first character
    bool spaceBefore = false;  // blanks (spaces, tabs) precede it
    bool spaceAfter = false;   // blanks follow it
    double number = 0.0;       // Number: its value
    bool imaginary = false;    // Number: written with the imaginary unit i or j
    std::string_view name;     // Name: its spelling
    std::u16string text;       // Text: its UTF-16 code units
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The next token, and the one after it, read but not consumed. The
    // references stay valid until next() consumes their token.
    const Token& peek();
    const Token& peekSecond();
    // Consumes and returns the next token.
    Token next();

    // Column (1-based, in characters) of a byte offset of the text.
    std::size_t column(std::size_t offset) const;
    // Throws LiteralError for the given byte offset.
    [[noreturn]] void fail(std::size_t offset, std::string expected) const;

private:
    Token read();
    void readText(Token& token);
    bool isBlank(std::size_t i) const;
    bool isImaginaryUnit(std::size_t i) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    std::deque<Token> ahead_;          // read, not yet consumed
    TokenKind last_ = TokenKind::End;  // kind of the token read before
};

}  // namespace vornalek::cli

#endif
