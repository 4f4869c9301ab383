// SPDX-License-Identifier: MIT
// Names of the flag codes, for the host's messages.
#include "host/engine/engine_flags.h"

namespace vornalek::engine {

const char* flagName(int flag) {
    switch (flag) {
    case FLAG_SIZES: return "sizes";
    case FLAG_INITIALIZE_SAMPLE_TIMES: return "sample times";
    case FLAG_OUTPUTS: return "outputs";
    case FLAG_TERMINATE: return "terminate";
    case FLAG_CHECK_PARAMETERS: return "parameter check";
    case FLAG_START: return "start";
    default: return "engine";
    }
}

}  // namespace vornalek::engine
