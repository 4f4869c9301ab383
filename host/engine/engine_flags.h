// SPDX-License-Identifier: MIT
// Names of the flag codes the host sends (gateway/protocol.h), for the
// host's messages.
#ifndef VORNALEK_ENGINE_ENGINE_FLAGS_H
#define VORNALEK_ENGINE_ENGINE_FLAGS_H

#include "gateway/protocol.h"

namespace vornalek::engine {

// "sizes", "sample times", "start", "outputs", "terminate",
// "parameter check"; "engine" for any other code.
const char* flagName(int flag);

}  // namespace vornalek::engine

#endif
