// The probe module: plain procedural frames, loaded at run time, that end
// the host's call through probeRaise from a given depth of recursion.
#include "jump_host.h"

#include <cstring>

namespace {

int descend(int depth, int raise, volatile char* trail) {
    char frame[64];
    std::memset(frame, depth & 0x7f, sizeof frame);
    trail[0] = frame[depth % 64];
    if (depth == 0) {
        if (raise != 0) probeRaise("raised by the module");
        return trail[0];
    }
    return descend(depth - 1, raise, trail) + frame[0];
}

}  // namespace

extern "C" __declspec(dllexport) void probeEntry(int depth, int raise) {
    volatile char trail[1];
    descend(depth, raise, trail);
}
