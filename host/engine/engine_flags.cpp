// Names of the flag codes, for the host's messages.
#include "host/engine/engine_flags.h"

namespace vornalek::engine {

const char* flagName(int flag) {
    switch (flag) {
    case kFlagSizes: return "sizes";
    case kFlagSampleTimes: return "sample times";
    case kFlagOutputs: return "outputs";
    case kFlagTerminate: return "terminate";
    case kFlagCheckParameters: return "parameter check";
    case kFlagStart: return "start";
    default: return "engine";
    }
}

}  // namespace vornalek::engine
