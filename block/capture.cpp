// SPDX-License-Identifier: MIT
// Capture: mdlStart allocates and zeroes the capture buffer for the window,
// mdlOutputs stores the input port's values in the row of the current time.
#include <cstring>

#include "block/capture_buffer.h"
#include "block/parameter_values.h"
#include "block/recorder.h"

namespace {

const char* const MSG_START_TYPE = "Error in mdlStart : input port type unrecognized";
const char* const MSG_OUTPUT_TYPE = "Error in mdlOutput : input port type unrecognized";

// Copies `count` elements of WIDTH bytes, each through its own pointer, to
// dest, four at a time: the four loads are independent of one another and
// of the stores, so they overlap.
#define COPY_ELEMENTS(WIDTH, TYPE)                                                \
    do {                                                                          \
        size_t i = 0;                                                             \
        for (; i + 4 <= count; i += 4) {                                          \
            TYPE a, b, c, d;                                                      \
            std::memcpy(&a, signal[i], (WIDTH));                                  \
            std::memcpy(&b, signal[i + 1], (WIDTH));                              \
            std::memcpy(&c, signal[i + 2], (WIDTH));                              \
            std::memcpy(&d, signal[i + 3], (WIDTH));                              \
            std::memcpy(dest + (WIDTH)*i, &a, (WIDTH));                           \
            std::memcpy(dest + (WIDTH) * (i + 1), &b, (WIDTH));                   \
            std::memcpy(dest + (WIDTH) * (i + 2), &c, (WIDTH));                   \
            std::memcpy(dest + (WIDTH) * (i + 3), &d, (WIDTH));                   \
        }                                                                         \
        for (; i < count; ++i) std::memcpy(dest + (WIDTH)*i, signal[i], (WIDTH)); \
    } while (false)

// Copies `count` elements of `width` bytes, each through its own pointer,
// to dest: one loop per element width, each copy of a fixed size.
void copyElements(unsigned char* dest, const void* const* signal, size_t count, int32_t width) {
    switch (width) {
    case 1: COPY_ELEMENTS(1, uint8_t); break;
    case 2: COPY_ELEMENTS(2, uint16_t); break;
    case 4: COPY_ELEMENTS(4, uint32_t); break;
    case 8: COPY_ELEMENTS(8, uint64_t); break;
    default: break;
    }
}

#undef COPY_ELEMENTS

}  // namespace

void mdlStart(SimStruct* S) {
    void** pwork = ssGetPWork(S);
    const int32_t typeId = ssGetInputPortDataType(S, 0);
    if (elementWidth(typeId) == 0) {
        ssSetErrorStatus(S, MSG_START_TYPE);
        return;
    }

    const double tStart = paramElement(S, TIME_WINDOW, 0);
    const double tEnd = paramElement(S, TIME_WINDOW, 1);
    const double ts = paramElement(S, SAMPLE_TIME, 0);
    CaptureGeometry geometry = {0, channelCount(S), typeId};
    // A window whose row count leaves the 32-bit range is beyond the size
    // limit as well: it fails like an allocation the heap refuses.
    void* buffer = nullptr;
    if (captureRowCount(tStart, tEnd, ts, &geometry.rows)) buffer = captureAllocate(&geometry);
    pwork[0] = buffer;
    if (buffer == nullptr) ssSetErrorStatus(S, MSG_START_ALLOC);
}

void mdlOutputs(SimStruct* S, int32_t tid) {
    (void)tid;
    // No live buffer (before start, after a failed start, after terminate):
    // the host's order rules this out, and nothing is stored or reported.
    void* buffer = ssGetPWork(S)[0];
    if (buffer == nullptr) return;

    // Each parameter is read once per call.
    const double t = ssGetT(S);
    double window[2];
    paramElements(S, TIME_WINDOW, 2, window);
    const double ts = paramElement(S, SAMPLE_TIME, 0);

    // Both ends belong to the window; a NaN time fails the test.
    if (!(window[0] <= t && t <= window[1])) return;
    int32_t row = 0;
    if (!captureRowIndex(t, window[0], ts, &row)) return;

    const int32_t typeId = ssGetInputPortDataType(S, 0);
    const int32_t width = elementWidth(typeId);
    if (width == 0) {
        ssSetErrorStatus(S, MSG_OUTPUT_TYPE);
        return;
    }

    // Tuned parameters may give another row count or channel count than the
    // buffer was made with; store only inside the buffer and the port.
    const CaptureGeometry geometry = captureGeometry(buffer);
    if (typeId != geometry.typeId || row >= geometry.rows) return;
    int32_t count = channelCount(S);
    if (count > geometry.channels) count = geometry.channels;
    const int32_t portWidth = ssGetInputPortWidth(S, 0);
    if (count > portWidth) count = portWidth;
    if (count < 1) return;

    // row < R and count <= N, so the row's bytes lie inside the data.
    const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(geometry.channels);
    unsigned char* dest = captureData(buffer) + rowStart * static_cast<size_t>(width);
    copyElements(dest, ssGetInputPortSignalPtrs(S, 0), static_cast<size_t>(count), width);
}
