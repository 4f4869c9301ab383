// SPDX-License-Identifier: MIT
// Loading the module beside this library and making a block's records.
#include "xcos/xcos_block.h"

#include <dlfcn.h>

#include <optional>
#include <utility>

#include "host/engine/module_loader.h"
#include "xcos/scilab_boundary.h"

namespace vornalek::xcos {

namespace {

// The folder of this library, from the loader's record of it.
std::string ownFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&makeBlock), &info) == 0 || info.dli_fname == nullptr)
        return ".";
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The module, loaded on first use and kept while Scilab runs.
std::variant<const engine::Module*, std::string> theModule() {
    static std::unique_ptr<engine::Module> module;
    if (!module) {
        try {
            module = std::make_unique<engine::Module>(ownFolder() + "/vornalek.so");
        } catch (const engine::ModuleError& failed) {
            return std::string(failed.what());
        }
    }
    return module.get();
}

}  // namespace

std::variant<std::unique_ptr<XcosBlock>, std::string> makeBlock(const double* encoded,
                                                                std::size_t count) {
    auto loaded = theModule();
    if (auto* problem = std::get_if<std::string>(&loaded)) return *problem;
    const engine::Module& module = *std::get<const engine::Module*>(loaded);

    auto block = std::make_unique<XcosBlock>();
    if (std::optional<std::string> problem = block->params.build(encoded, count)) return *problem;
    block->instance = std::make_unique<engine::BlockInstance>(
        module.entry(), scilabBoundary(), module.blockName(), block->params.arrays());
    engine::Outcome sized = block->instance->sizesCall();
    if (!sized.ok()) return std::move(sized.message);
    return block;
}

}  // namespace vornalek::xcos
