// SPDX-License-Identifier: MIT
// Tokens of an argument literal. Text is UTF-8; quoted text becomes UTF-16
// code units, as a char array holds them.
#include "host/literal/literal_lexer.h"

#include <utility>

#include "host/common/utf16.h"
#include "host/common/utf8.h"
#include "host/literal/literal_error.h"
#include "host/literal/number_text.h"

namespace vornalek::cli {
namespace {

// Splits UTF-8 text into tokens, one at a time as they are asked for. read() skips blanks, then
// tries a number, a name, quoted text, a dotted operator and last a single character, moving pos_
// past what it took. peek() and peekSecond() queue tokens in ahead_, and next() takes them from
// its front. last_ keeps the kind of the latest token read, because it helps decide whether a
// quote opens text. Errors are raised by byte offset, which column() turns into a character count.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A quote right after one of these, with no blank between, transposes.
bool endsValue(TokenKind kind) {
    // At the start of the text last_ is End, which falls to the default, so a leading quote opens
    // text.
    switch (kind) {
    case TokenKind::Number:
    case TokenKind::Name:
    case TokenKind::Text:
    case TokenKind::RightBracket:
    case TokenKind::RightBrace:
    case TokenKind::RightParen: return true;
    default: return false;
    }
}

}  // namespace

// An i or j (either case) that ends the number before it, as in `2i`.
bool Lexer::isImaginaryUnit(std::size_t i) const {
    if (i >= text_.size()) return false;
    char c = text_[i];
    if (c != 'i' && c != 'j' && c != 'I' && c != 'J') return false;
    // In `2if` or `2i3` the letter starts a name instead, and the number ends before it.
    return !(i + 1 < text_.size() &&
             (isLetter(text_[i + 1]) || isDigit(text_[i + 1]) || text_[i + 1] == '_'));
}

bool Lexer::isBlank(std::size_t i) const {
    // False past the end, which stops the skipping loop in read(). Line breaks are not blanks.
    return i < text_.size() && (text_[i] == ' ' || text_[i] == '\t');
}

std::size_t Lexer::column(std::size_t offset) const {
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. In `'é'x` the
        // x is at byte offset 4 but in column 4, since the é takes two bytes.
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

void Lexer::fail(std::size_t offset, std::string expected) const {
    throw LiteralError(column(offset), std::move(expected));
}

const Token& Lexer::peek() {
    if (ahead_.empty()) ahead_.push_back(read());
    return ahead_.front();
}

const Token& Lexer::peekSecond() {
    while (ahead_.size() < 2) ahead_.push_back(read());
    // Appending to a deque leaves references to its elements valid, so one obtained from peek()
    // survives this call.
    return ahead_[1];
}

Token Lexer::next() {
    peek();
    Token token = std::move(ahead_.front());
    ahead_.pop_front();
    return token;
}

Token Lexer::read() {
    Token token;
    std::size_t start = pos_;
    while (isBlank(pos_)) ++pos_;
    token.spaceBefore = pos_ > start;
    token.offset = pos_;
    // The token read before this one, whether or not next() has consumed it yet.
    TokenKind before = last_;
    // pos_ stays at the end, so further reads give End again.
    if (pos_ >= text_.size()) {
        token.kind = TokenKind::End;
        last_ = token.kind;
        return token;
    }
    char c = text_[pos_];
    std::string_view rest = text_.substr(pos_);
    std::optional<std::size_t> badExponent;
    if (std::size_t length = scanDecimal(rest, &badExponent); length > 0) {
        // The reported position is relative to `rest`, hence the addition of pos_.
        if (badExponent) fail(pos_ + *badExponent, "digits in the exponent");
        token.kind = TokenKind::Number;
        token.number = decimalValue(rest.substr(0, length));
        pos_ += length;
        // Only a unit directly after the digits counts: `2 i` is a number and then a name.
        if (isImaginaryUnit(pos_)) {
            token.imaginary = true;
            ++pos_;
        }
    } else if (isLetter(c)) {
        std::size_t end = pos_ + 1;
        while (end < text_.size() &&
               (isLetter(text_[end]) || isDigit(text_[end]) || text_[end] == '_')) {
            ++end;
        }
        token.kind = TokenKind::Name;
        token.name = text_.substr(pos_, end - pos_);
        pos_ = end;
    } else if (c == '\'' && !(endsValue(before) && !token.spaceBefore)) {
        // In `x'` the quote follows a value without a blank and falls through to Other, while in
        // `[x 'a']` the blank makes it open text.
        token.kind = TokenKind::Text;
        readText(token);
    } else if (c == '.' && pos_ + 1 < text_.size() &&
               (text_[pos_ + 1] == '*' || text_[pos_ + 1] == '/' || text_[pos_ + 1] == '^')) {
        // The element-wise operators are the same operators on scalars.
        token.kind = text_[pos_ + 1] == '*'   ? TokenKind::Star
                     : text_[pos_ + 1] == '/' ? TokenKind::Slash
                                              : TokenKind::Caret;
        pos_ += 2;
    } else {
        switch (c) {
        case '[': token.kind = TokenKind::LeftBracket; break;
        case ']': token.kind = TokenKind::RightBracket; break;
        case '{': token.kind = TokenKind::LeftBrace; break;
        case '}': token.kind = TokenKind::RightBrace; break;
        case '(': token.kind = TokenKind::LeftParen; break;
        case ')': token.kind = TokenKind::RightParen; break;
        case ',': token.kind = TokenKind::Comma; break;
        case ';': token.kind = TokenKind::Semicolon; break;
        case '+': token.kind = TokenKind::Plus; break;
        case '-': token.kind = TokenKind::Minus; break;
        case '*': token.kind = TokenKind::Star; break;
        case '/': token.kind = TokenKind::Slash; break;
        case '^': token.kind = TokenKind::Caret; break;
        case ':': token.kind = TokenKind::Colon; break;
        // An unknown character is not an error here; it becomes a token and pos_ moves on by one
        // byte.
        default: token.kind = TokenKind::Other; break;
        }
        ++pos_;
    }
    // In `1 -2` the minus has a blank before it only, in `1 - 2` on both sides.
    token.spaceAfter = isBlank(pos_);
    last_ = token.kind;
    return token;
}

// Reads quoted text from the opening quote at pos_ through its closing quote.
void Lexer::readText(Token& token) {
    ++pos_;
    for (;;) {
        if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
            fail(pos_, "a closing quote");
        }
        auto lead = static_cast<unsigned char>(text_[pos_]);
        if (lead == '\'') {
            // Looking one byte ahead tells a doubled quote from the closing one: `'it''s'` gives
            // it's.
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                token.text.push_back(u'\'');
                pos_ += 2;
                continue;
            }
            ++pos_;
            return;
        }
        char32_t cp = 0;
        const std::size_t length = vornalek::decodeUtf8(text_.substr(pos_), &cp);
        // Stopping on length zero also guarantees that the loop advances.
        if (length == 0) fail(pos_, "UTF-8 text");
        vornalek::appendUtf16(token.text, cp);
        pos_ += length;
    }
}

}  // namespace vornalek::cli
