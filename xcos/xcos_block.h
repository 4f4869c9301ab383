// SPDX-License-Identifier: MIT
// One VORNALEK block of a diagram as this host keeps it: the module built
// for Scilab (loaded once, from beside this library), the block's dialog
// parameters as the host's arrays, and the host's records and calls for it.
#ifndef VORNALEK_XCOS_XCOS_BLOCK_H
#define VORNALEK_XCOS_XCOS_BLOCK_H

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/engine/block_instance.h"
#include "xcos/host_arrays.h"

namespace vornalek::xcos {

struct XcosBlock {
    HostArrays params;
    std::unique_ptr<engine::BlockInstance> instance;
    bool started = false;  // 117 was called: 107 is due
    // What the checks before a run warn of, for the initialisation to tell.
    std::vector<std::string> warnings;
};

// The block for the parameters that the interfacing function encoded, after
// its sizes call; a message instead when the module cannot be loaded, the
// parameters cannot be built, the sizes call refuses them (the block's
// own text, or the host's when it refuses what the block declared), or the
// checks before a run that every front end shares refuse the run (a data
// file that names no file, or one that is a file of the run: the module, a
// library Scilab has loaded).
std::variant<std::unique_ptr<XcosBlock>, std::string> makeBlock(const double* encoded,
                                                                std::size_t count);

}  // namespace vornalek::xcos

#endif
