// How the block reads its numeric dialog parameters: element values as
// doubles, and the conversions to the channel count and output type id.
#ifndef VORNALEK_PARAMETER_VALUES_H
#define VORNALEK_PARAMETER_VALUES_H

#include <cstdint>

#include "gateway/host_interface.h"

// Element i of dialog parameter `index`, read as a double.
double paramElement(const SimStruct* S, int32_t index, int32_t i);

// Elements 0 to count - 1 of dialog parameter `index` into values[0] to
// values[count - 1], the array read once; elements it lacks read as NaN,
// as paramElement reads them.
void paramElements(const SimStruct* S, int32_t index, int32_t count, double* values);

// Channel count: element 0 of NUM_CHANNELS truncated toward zero. A value
// that is not finite or does not fit a signed 32-bit count gives 0 (the
// parameter checks refuse such values; the readers then store nothing).
int32_t channelCount(const SimStruct* S);

// True when the channel count value v converts to a 32-bit count.
bool channelCountFits(double v);

// Output type id: element 0 of OUTPUT_TYPE minus 0.7, truncated toward zero.
// Returns -1 (an id that every reader refuses) when OUTPUT_TYPE is empty, not
// a real double array, or holds a value whose id leaves the 32-bit range.
int32_t outputTypeId(const SimStruct* S);

#endif
