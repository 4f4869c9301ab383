// Capture: mdlStart allocates and zeroes the capture buffer for the window,
// mdlOutputs stores the input port's values in the row of the current time.
#include <cstring>

#include "block/capture_buffer.h"
#include "block/parameter_values.h"
#include "block/recorder.h"

namespace {

const char* const MSG_START_TYPE = "Error in mdlStart : input port type unrecognized";
const char* const MSG_START_ALLOC = "Error in mdlStart : could not allocate memory";
const char* const MSG_OUTPUT_TYPE = "Error in mdlOutput : input port type unrecognized";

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
    const double t = ssGetT(S);
    void* buffer = ssGetPWork(S)[0];
    const void* const* signal = ssGetInputPortSignalPtrs(S, 0);
    const int32_t typeId = ssGetInputPortDataType(S, 0);

    const int32_t channels = channelCount(S);
    const double tStart = paramElement(S, TIME_WINDOW, 0);
    const double tEnd = paramElement(S, TIME_WINDOW, 1);
    const double ts = paramElement(S, SAMPLE_TIME, 0);

    // Both ends belong to the window; a NaN time fails the test.
    if (!(tStart <= t && t <= tEnd)) return;
    int32_t row = 0;
    if (!captureRowIndex(t, tStart, ts, &row)) return;
    // No live buffer (before start, after a failed start, after terminate):
    // the host's order rules this out, and nothing is stored or reported.
    if (buffer == nullptr) return;

    const int32_t width = elementWidth(typeId);
    if (width == 0) {
        ssSetErrorStatus(S, MSG_OUTPUT_TYPE);
        return;
    }

    // Tuned parameters may give another row count or channel count than the
    // buffer was made with; store only inside the buffer and the port.
    const CaptureGeometry geometry = captureGeometry(buffer);
    if (typeId != geometry.typeId || row >= geometry.rows) return;
    int32_t count = channels;
    if (count > geometry.channels) count = geometry.channels;
    const int32_t portWidth = ssGetInputPortWidth(S, 0);
    if (count > portWidth) count = portWidth;
    if (count < 1) return;

    // row < R and count <= N, so the row's bytes lie inside the data.
    const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(geometry.channels);
    unsigned char* dest = captureData(buffer) + rowStart * static_cast<size_t>(width);
    const size_t w = static_cast<size_t>(width);
    for (int32_t i = 0; i < count; ++i) {
        // Each element through its own reference, copied as the port's bytes.
        std::memcpy(dest + static_cast<size_t>(i) * w, signal[i], w);
    }
}
