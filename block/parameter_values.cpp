// Reading the numeric dialog parameters as doubles, and their conversions to
// the channel count and the output type id, without leaving the array's data
// or the range of a 32-bit integer.
#include "block/parameter_values.h"

#include <limits>

#include "block/recorder.h"
#include "gateway/int32_range.h"

namespace {

// True when the array's real data holds doubles, one per element, in
// column order: a dense, real, double array.
bool holdsDenseDoubles(const mxArray* p) {
    return p != nullptr && mxIsDouble(p) && !mxIsSparse(p) && !mxIsComplex(p);
}

}  // namespace

double paramElement(const SimStruct* S, int32_t index, int32_t i) {
    const mxArray* p = ssGetSFcnParam(S, index);
    if (!holdsDenseDoubles(p) || i < 0 || static_cast<size_t>(i) >= mxGetNumberOfElements(p)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return mxGetPr(p)[i];
}

void paramElements(const SimStruct* S, int32_t index, int32_t count, double* values) {
    const mxArray* p = ssGetSFcnParam(S, index);
    size_t available = 0;
    const double* data = nullptr;
    if (holdsDenseDoubles(p)) {
        available = mxGetNumberOfElements(p);
        data = mxGetPr(p);
    }
    for (int32_t i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i);
        values[i] = k < available ? data[k] : std::numeric_limits<double>::quiet_NaN();
    }
}

bool channelCountFits(double v) { return v >= 0.0 && truncatesToInt32(v); }

int32_t channelCount(const SimStruct* S) {
    const double v = paramElement(S, NUM_CHANNELS, 0);
    if (!channelCountFits(v)) return 0;
    return static_cast<int32_t>(v);
}

int32_t outputTypeId(const SimStruct* S) {
    const mxArray* p = ssGetSFcnParam(S, OUTPUT_TYPE);
    if (!holdsDenseDoubles(p) || mxIsEmpty(p)) return -1;
    const double id = mxGetPr(p)[0] - 0.7;
    // Outside this range the truncated value would not be an int32; any such
    // value is refused like every other id outside 0 to 8.
    if (!truncatesToInt32(id)) return -1;
    return static_cast<int32_t>(id);
}
