// SPDX-License-Identifier: MIT
// The fake block's methods, under the names the gateway calls.
#include "tests/gateway/fake_block.h"

#include <string>

#include "block/recorder.h"

namespace vornalek::test {

// A static inside the function is built on first use, and the global block methods below and the
// tests share this one list.
std::vector<std::string>& journal() {
    static std::vector<std::string> calls;
    return calls;
}

std::function<void(SimStruct*)>& onInitializeSizes() {
    static std::function<void(SimStruct*)> hook;
    return hook;
}

// Assigning null leaves the function object empty, which mdlInitializeSizes tests before calling
// it.
void resetFakeBlock() {
    journal().clear();
    onInitializeSizes() = nullptr;
}

}  // namespace vornalek::test

using vornalek::test::journal;

void mdlCheckParameters(SimStruct*) { journal().push_back("mdlCheckParameters"); }
void mdlInitializeSizes(SimStruct* S) {
    journal().push_back("mdlInitializeSizes");
    // The call is noted before the hook runs, so the hook already finds this entry in the journal.
    if (vornalek::test::onInitializeSizes()) vornalek::test::onInitializeSizes()(S);
}
void mdlInitializeSampleTimes(SimStruct*) { journal().push_back("mdlInitializeSampleTimes"); }
void mdlStart(SimStruct*) { journal().push_back("mdlStart"); }
void mdlOutputs(SimStruct*, int32_t tid) {
    journal().push_back("mdlOutputs(" + std::to_string(tid) + ")");
}
void mdlTerminate(SimStruct*) { journal().push_back("mdlTerminate"); }
