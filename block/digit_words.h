// SPDX-License-Identifier: MIT
// Decimal digits as the bytes of 64-bit words, for the floating conversions'
// hot path: eight digits made at once in a few multiplications, each lane
// of the word holding its own part of the number; up to 17 significant
// digits as a stream of three such words; and the stores that put a word's
// bytes in memory in their order, byte i being bits 8i to 8i + 7 on any
// processor. The text is then laid out with whole-word stores, none of
// which is read back.
#ifndef VORNALEK_DIGIT_WORDS_H
#define VORNALEK_DIGIT_WORDS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "block/decimal_text.h"

// Eight '0' bytes.
#define DIGIT_WORD_ZEROS 0x3030303030303030ULL

// The most significant digits a stream holds, and the bytes that
// putDigitStream writes.
#define DIGIT_STREAM_MAX 17
#define DIGIT_STREAM_BYTES 24

// Leading zero bits of a nonzero x.
inline int leadingZeroBits(uint64_t x) {
#if defined(__GNUC__)
    return __builtin_clzll(x);
#else
    int n = 0;
    for (; (x & 0x8000000000000000ULL) == 0; x <<= 1) ++n;
    return n;
#endif
}

// Writes the eight bytes of w at out in their order: the word itself where
// the processor stores its bytes so, byte by byte elsewhere.
inline void putWordBytes(char* out, uint64_t w) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(out, &w, sizeof w);
#else
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(w >> (8 * i)));
#endif
}

// The eight digits of v < 10^8, leading zeros included, as the bytes of a
// word, the first digit in byte 0. v splits into two halves of four digits
// (32-bit lanes), each into two pairs (16-bit lanes), each pair into its
// two digits (8-bit lanes); each split is a multiplication by a scaled
// reciprocal that is exact over its lane's range (10486 / 2^20 for the
// hundreds of v < 10^4, 103 / 2^10 for the tens of v < 100), and no lane's
// product reaches the next lane's bits that are kept.
[[gnu::always_inline]] inline uint64_t decimalEightWord(uint32_t v) {
    const uint64_t halves = (v / 10000) | (static_cast<uint64_t>(v % 10000) << 32);
    const uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
    const uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
    return (tens | ((pairs - tens * 10) << 8)) | DIGIT_WORD_ZEROS;
}

// Up to DIGIT_STREAM_MAX digits as a stream of bytes in three words, byte
// i of the stream in byte i % 8 of word i / 8.
struct DigitStream {
    uint64_t word0;
    uint64_t word1;
    uint64_t word2;
};

// The p digits of 10^(p-1) <= n < 10^p (1 <= p <= DIGIT_STREAM_MAX) as a
// stream: the digits, then '0's. Up to 16 digits are those of
// n x 10^(16-p), 16 digits, in two words; 17 digits are the first digit and
// such two words moved one byte on.
[[gnu::always_inline]] inline DigitStream digitStream(uint64_t n, int p) {
    if (p <= 8) {
        const auto m = static_cast<uint32_t>(n * DECIMAL_POWERS[8 - p]);
        return {decimalEightWord(m), DIGIT_WORD_ZEROS, DIGIT_WORD_ZEROS};
    }
    if (p <= 16) {
        const uint64_t m = n * DECIMAL_POWERS[16 - p];
        return {decimalEightWord(static_cast<uint32_t>(m / 100000000U)),
                decimalEightWord(static_cast<uint32_t>(m % 100000000U)), DIGIT_WORD_ZEROS};
    }
    const uint64_t top = n / 100000000U;  // the first nine digits
    const uint64_t first = top / 100000000U;
    const uint64_t high = decimalEightWord(static_cast<uint32_t>(top % 100000000U));
    const uint64_t low = decimalEightWord(static_cast<uint32_t>(n % 100000000U));
    return {(first + '0') | (high << 8), (high >> 56) | (low << 8),
            (low >> 56) | (DIGIT_WORD_ZEROS << 8)};
}

// The digits of the stream up to its last one that is not 0: 1 when all
// but the first are.
[[gnu::always_inline]] inline size_t keptDigits(DigitStream s) {
    if (s.word2 != DIGIT_WORD_ZEROS) {
        return 24 - static_cast<size_t>(leadingZeroBits(s.word2 ^ DIGIT_WORD_ZEROS)) / 8;
    }
    if (s.word1 != DIGIT_WORD_ZEROS) {
        return 16 - static_cast<size_t>(leadingZeroBits(s.word1 ^ DIGIT_WORD_ZEROS)) / 8;
    }
    if (s.word0 != DIGIT_WORD_ZEROS) {
        return 8 - static_cast<size_t>(leadingZeroBits(s.word0 ^ DIGIT_WORD_ZEROS)) / 8;
    }
    return 1;
}

// Writes the stream's DIGIT_STREAM_BYTES bytes at out.
[[gnu::always_inline]] inline void putDigitStream(char* out, DigitStream s) {
    putWordBytes(out, s.word0);
    putWordBytes(out + 8, s.word1);
    putWordBytes(out + 16, s.word2);
}

// The first word of a stream with a point after its first `whole` digits
// (1 <= whole <= 7): those digits, the point, and the digits after them
// moved one byte on. Stored over the stream written one byte on, it makes
// the digits with their point.
[[gnu::always_inline]] inline uint64_t pointWord(uint64_t first, size_t whole) {
    const uint64_t before = (uint64_t{1} << (8 * whole)) - 1;
    const uint64_t through = (before << 8) | 0xff;
    return (first & before) | (uint64_t{'.'} << (8 * whole)) | ((first << 8) & ~through);
}

// Writes the first `count` digits of the stream with a point after the
// first `whole` of them (1 <= whole <= 7, whole < count); returns the end.
// Writes DIGIT_STREAM_BYTES + 1 bytes.
[[gnu::always_inline]] inline char* putDigitsWithPoint(char* out, DigitStream s, size_t count,
                                                       size_t whole) {
    putDigitStream(out + 1, s);
    putWordBytes(out, pointWord(s.word0, whole));
    return out + count + 1;
}

#endif
