// Printing one capture buffer element through a checked number format.
#ifndef VORNALEK_VALUE_WRITER_H
#define VORNALEK_VALUE_WRITER_H

#include <cstdint>
#include <cstdio>

// Makes one formatted write of the element at `element` (output type id
// `typeId`) to `file`, handing it to `format` as the argument kind
// `argument` that numberFormatArgument gave for this format and type.
// A format without a conversion (FORMAT_ARG_NONE) must already be its
// literal text (numberFormatLiteral). Returns false on a write error.
//
// The value handed over is the element as a double for double and single,
// and for the other types the integer the element holds (uint32 as the
// unsigned value, boolean as its byte), converted to the argument's type
// modulo 2^bits as C converts to an unsigned type: int8 -5 under %u prints
// 4294967291, uint32 4294967295 under %d prints -1.
bool writeValue(FILE* file, const char* format, int32_t argument, int32_t typeId,
                const unsigned char* element);

#endif
