// SPDX-License-Identifier: MIT
// The sizes and call commands: single calls of mexFunction outside any
// simulation, as typed at the host's prompt.
#include <cstdint>
#include <cstdio>
#include <iostream>

#include "gateway/host_interface.h"
#include "host/cli/arguments.h"
#include "host/cli/commands.h"
#include "host/cli/handshake_form.h"
#include "host/cli/output.h"
#include "host/cli/usage_error.h"
#include "host/engine/module_loader.h"
#include "host/engine/standin_boundary.h"

namespace vornalek::cli {

namespace {

// Calls the module with nlhs and the arguments; prints what was raised and
// returns 1, or returns 0 with the slots filled (the caller owns them).
int callModule(const std::string& path, int nlhs, std::vector<mxArray*>& plhs,
               const std::vector<const mxArray*>& prhs) {
    const engine::Module module(path);
    // One spare entry keeps the argument array non-null when it is empty.
    std::vector<const mxArray*> args(prhs);
    args.push_back(nullptr);
    const auto raised = engine::standinBoundary()(module.entry(), nlhs, plhs.data(),
                                                  static_cast<int>(prhs.size()), args.data());
    if (raised) {
        std::cout.flush();
        std::cerr << *raised << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

void destroySlots(std::vector<mxArray*>& plhs) {
    for (mxArray*& a : plhs) {
        if (a) mxDestroyArray(a);
        a = nullptr;
    }
}

}  // namespace

int sizesCommand(const std::string& module, const std::vector<std::string>& params) {
    const std::vector<ArrayPtr> values = parseLiterals(params, "parameter P", 0);
    const ArrayPtr empty = owned(mxCreateDoubleMatrix(0, 0, mxREAL));
    const ArrayPtr flag = owned(mxCreateDoubleMatrix(1, 1, mxREAL));
    std::vector<const mxArray*> prhs = {empty.get(), empty.get(), empty.get(), flag.get()};
    for (const ArrayPtr& v : values) prhs.push_back(v.get());

    std::vector<mxArray*> plhs(1, nullptr);
    const int status = callModule(module, 1, plhs, prhs);
    if (status == kExitOk && plhs[0]) printSizes(std::cout, plhs[0]);
    destroySlots(plhs);
    return status;
}

int callCommand(const std::string& module, int nlhs, const std::vector<std::string>& args) {
    const std::vector<ArrayPtr> values = parseLiterals(args, "argument A", 1);
    if (values.size() >= 2 && carriesHandshake(values[1].get())) {
        throw UsageError("argument A2 has the form of the host's handshake (two rows, element 1 " +
                         std::to_string(SIMSTRUCT_VERSION_LEVEL2) +
                         "): the module would use its element 0 as the address of a host record, "
                         "and a typed call has none");
    }
    // With nlhs 0 the host still offers the one slot of `ans`.
    std::vector<mxArray*> plhs(static_cast<std::size_t>(nlhs > 1 ? nlhs : 1), nullptr);
    const int status = callModule(module, nlhs, plhs, borrow(values));
    if (status == kExitOk) {
        for (const mxArray* a : plhs) {
            if (a) printSlot(std::cout, a);
        }
    }
    destroySlots(plhs);
    return status;
}

}  // namespace vornalek::cli
