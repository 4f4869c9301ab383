// SPDX-License-Identifier: MIT
// Geometry and layout of the capture buffer.
#include "block/capture_buffer.h"

#include <cstdlib>
#include <cstring>

#include "block/io_seam.h"
#include "gateway/int32_range.h"

namespace {

// The header occupies the first bytes of the allocation; the data follow at
// this offset, which keeps them aligned for every element type.
const size_t CAPTURE_HEADER_BYTES = 16;

static_assert(sizeof(CaptureGeometry) <= CAPTURE_HEADER_BYTES, "header fits its bytes");

}  // namespace

bool captureRowCount(double tStart, double tEnd, double ts, int32_t* rows) {
    const double span = tEnd - tStart;
    const double quotient = span / ts;
    const double count = quotient + 1.5;
    // A NaN fails both comparisons.
    if (!(count >= 1.0 && truncatesToInt32(count))) return false;
    *rows = static_cast<int32_t>(count);
    return true;
}

bool captureRowIndex(double t, double tStart, double ts, int32_t* row) {
    const double offset = t - tStart;
    const double quotient = offset / ts;
    const double index = quotient + 0.5;
    if (!(index >= 0.0 && truncatesToInt32(index))) return false;
    *row = static_cast<int32_t>(index);
    return true;
}

bool captureDataBytes(int32_t rows, int32_t channels, int32_t width, size_t* bytes) {
    if (rows < 1 || channels < 1 || width < 1) return false;
    // Both factors are below 2^31, so their product fits 64 bits.
    const int64_t elements = static_cast<int64_t>(rows) * static_cast<int64_t>(channels);
    if (elements > CAPTURE_MAX_DATA_BYTES / width) return false;
    *bytes = static_cast<size_t>(elements * width);
    return true;
}

void* captureAllocate(const CaptureGeometry* geometry) {
    size_t dataBytes = 0;
    if (!captureDataBytes(geometry->rows, geometry->channels, elementWidth(geometry->typeId),
                          &dataBytes)) {
        return nullptr;
    }
    // dataBytes is at most 2^31 - 1, so adding the header cannot wrap even
    // with a 32-bit size_t. calloc hands out zeroed pages that stay
    // unresident until a row is written.
    void* buffer = seamCalloc(1, CAPTURE_HEADER_BYTES + dataBytes);
    if (buffer != nullptr) std::memcpy(buffer, geometry, sizeof *geometry);
    return buffer;
}

CaptureGeometry captureGeometry(const void* buffer) {
    CaptureGeometry geometry;
    std::memcpy(&geometry, buffer, sizeof geometry);
    return geometry;
}

unsigned char* captureData(void* buffer) {
    return static_cast<unsigned char*>(buffer) + CAPTURE_HEADER_BYTES;
}

const unsigned char* captureData(const void* buffer) {
    return static_cast<const unsigned char*>(buffer) + CAPTURE_HEADER_BYTES;
}

const unsigned char* captureRow(const void* buffer, int32_t row) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const size_t width = static_cast<size_t>(elementWidth(geometry.typeId));
    // Within the buffer, whose size fits: the product does too.
    return captureData(buffer) +
           static_cast<size_t>(row) * static_cast<size_t>(geometry.channels) * width;
}

void captureRelease(SimStruct* S) {
    void** pwork = ssGetPWork(S);
    std::free(pwork[0]);
    pwork[0] = nullptr;
}
