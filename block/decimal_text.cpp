// The digit-pair table of the quick decimal digits, and the powers of ten.
// SPDX-License-Identifier: MIT
#include "block/decimal_text.h"

// Constant data that the inline digit writers index directly, without a bounds check, to make two
// digits per division and to scale a number by a power of ten. The pair for v starts at byte 2 *
// v, so 42 is read from bytes 84 and 85; the 201st byte is only the literal's terminating zero.
const char DECIMAL_PAIRS[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The index is the exponent, so the order must hold: digitStream pads 123 (p = 3) with entry 8 - 3
// = 5, giving 12300000. The last entry exceeds the signed 64-bit range, and 10^20 would overflow
// even the unsigned one.
const uint64_t DECIMAL_POWERS[DECIMAL_POWER_MAX + 1] = {1ULL,
                                                        10ULL,
                                                        100ULL,
                                                        1000ULL,
                                                        10000ULL,
                                                        100000ULL,
                                                        1000000ULL,
                                                        10000000ULL,
                                                        100000000ULL,
                                                        1000000000ULL,
                                                        10000000000ULL,
                                                        100000000000ULL,
                                                        1000000000000ULL,
                                                        10000000000000ULL,
                                                        100000000000000ULL,
                                                        1000000000000000ULL,
                                                        10000000000000000ULL,
                                                        100000000000000000ULL,
                                                        1000000000000000000ULL,
                                                        10000000000000000000ULL};
