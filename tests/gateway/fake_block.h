// SPDX-License-Identifier: MIT
// A stand-in for the recorder block's methods, linked with the gateway
// library in place of the block: every method notes its call in a journal,
// and mdlInitializeSizes runs whatever the test hands it.
#ifndef VORNALEK_TESTS_GATEWAY_FAKE_BLOCK_H
#define VORNALEK_TESTS_GATEWAY_FAKE_BLOCK_H

#include <functional>
#include <string>
#include <vector>

#include "gateway/host_interface.h"

namespace vornalek::test {

// Calls made, oldest first, as "name" or "name(arguments)".
std::vector<std::string>& journal();

// Run by the fake mdlInitializeSizes after it notes its call.
std::function<void(SimStruct*)>& onInitializeSizes();

// Empties the journal and drops the hook.
void resetFakeBlock();

}  // namespace vornalek::test

#endif
