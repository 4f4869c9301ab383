// The engine-call flag codes the host sends, and their names for messages.
#ifndef VORNALEK_ENGINE_ENGINE_FLAGS_H
#define VORNALEK_ENGINE_ENGINE_FLAGS_H

namespace vornalek::engine {

enum EngineFlag : int {
    kFlagSizes = 0,  // FLAG of the sizes call, not an engine call
    kFlagSampleTimes = 101,
    kFlagOutputs = 104,
    kFlagTerminate = 107,
    kFlagCheckParameters = 112,
    kFlagStart = 117,
};

// "sizes", "sample times", "start", "outputs", "terminate",
// "parameter check"; "engine" for any other code.
const char* flagName(int flag);

}  // namespace vornalek::engine

#endif
