// SPDX-License-Identifier: MIT
// Loading the module beside this library and making a block's records.
#include "xcos/xcos_block.h"

#include <dlfcn.h>

#include <optional>
#include <utility>

#include "gateway/block_contract.h"
#include "host/engine/module_loader.h"
#include "host/preflight/preflight.h"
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

    // The checks before a run read the two texts; they describe a
    // parameter that is not one in the host's array terms, which Scilab's
    // arrays do not all offer (a sparse array has no row indices), so a
    // text parameter that is no text is left to the block's own message.
    // So is an empty FILE_NAME: Scilab cannot make the host's empty row of
    // characters, and its one empty string would be taken for a text that
    // holds a zero character; the block ends with "Could not open the data
    // file".
    const std::vector<const mxArray*>& params = block->params.arrays();
    const mxArray* name = params.at(FILE_NAME);
    char first[2] = {0, 0};
    if (!mxIsChar(name) || !mxIsChar(params.at(NUMBER_FORMAT))) return block;
    if (mxGetString(name, first, 2) == 0 && first[0] == '\0') return block;
    preflight::RunToCheck check;
    check.params = params;
    check.files.module = module.path();
    check.typeId = block->instance->record().inputDataType();
    check.channels = block->instance->inputWidth();
    check.fileNameExample = "\"rec.txt\"";
    for (preflight::Finding& finding : preflight::checkBeforeRun(check)) {
        if (finding.refuses()) return std::move(finding.text);
        block->warnings.push_back(std::move(finding.text));
    }
    return block;
}

}  // namespace vornalek::xcos
