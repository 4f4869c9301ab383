// SPDX-License-Identifier: MIT
// The capture buffer: its geometry (row count, row index, byte size) and its
// layout in one allocation, a small header holding the geometry it was made
// with followed by the zero-filled data, R rows of N elements.
//
// Pointer-work slot 0 holds the allocation from mdlStart until mdlTerminate
// releases it. Readers take R, N and the type from the header, never from the
// dialog parameters, so parameters tuned during a run cannot lead an access
// outside the buffer.
#ifndef VORNALEK_CAPTURE_BUFFER_H
#define VORNALEK_CAPTURE_BUFFER_H

#include <cstddef>
#include <cstdint>

#include "gateway/host_interface.h"

// Largest data size of a buffer, in bytes.
#define CAPTURE_MAX_DATA_BYTES 2147483647

// Geometry a buffer was allocated with.
struct CaptureGeometry {
    int32_t rows;      // R
    int32_t channels;  // N
    int32_t typeId;    // output type id 0 to 8
};

// The bytes of one element of an output type id: elementWidth of the host
// interface (gateway/protocol.h).

// Row count R = trunc((tEnd - tStart) / ts + 1.5), one rounding per operation.
// False when the result is not a count from 1 to 2,147,483,647.
bool captureRowCount(double tStart, double tEnd, double ts, int32_t* rows);

// Row index r = trunc((t - tStart) / ts + 0.5), one rounding per operation.
// False when the result is not an index from 0 to 2,147,483,647.
bool captureRowIndex(double t, double tStart, double ts, int32_t* row);

// Data bytes R x N x w. False when rows or channels is below 1, the width is
// not an element width, or the product exceeds CAPTURE_MAX_DATA_BYTES.
bool captureDataBytes(int32_t rows, int32_t channels, int32_t width, size_t* bytes);

// Allocates a zero-filled buffer for the geometry: the header, then the data.
// Returns null when the geometry has no valid size or the heap refuses.
void* captureAllocate(const CaptureGeometry* geometry);

// Geometry stored in the header of a buffer from captureAllocate.
CaptureGeometry captureGeometry(const void* buffer);

// First data byte of a buffer from captureAllocate; element (r, c) lies at
// byte (r x N + c) x w from there.
unsigned char* captureData(void* buffer);
const unsigned char* captureData(const void* buffer);

// The first element of row `row` (0 to R; R: the end of the data).
const unsigned char* captureRow(const void* buffer, int32_t row);

// Releases the buffer in pointer-work slot 0, if any, and empties the slot.
void captureRelease(SimStruct* S);

#endif
