// SPDX-License-Identifier: MIT
// One block instance of a model: the host's records around its SimStruct
// and the calls the host makes to the module for it — the sizes call with
// the level-2 handshake, engine calls by flag code, parameter tuning — each
// followed by reading the error status.
#ifndef VORNALEK_ENGINE_BLOCK_INSTANCE_H
#define VORNALEK_ENGINE_BLOCK_INSTANCE_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/array_ptr.h"
#include "host/engine/call_boundary.h"
#include "host/engine/outcome.h"
#include "host/engine/signal_source.h"
#include "host/record/host_block.h"

namespace vornalek::engine {

class BlockInstance {
public:
    // params: the dialog parameter arrays, borrowed for the block's life.
    // blockName: the name the host gives the block (the model name of its
    // SimStruct).
    BlockInstance(MexEntry entry, CallBoundary call, std::string blockName,
                  std::vector<const mxArray*> params);
    BlockInstance(const BlockInstance&) = delete;
    BlockInstance& operator=(const BlockInstance&) = delete;
    ~BlockInstance();

    // The sizes call, then the host's checks of what the block declared:
    // the parameter count it expects, its error status, a shape this host
    // can simulate. Makes the work areas and the input signal on success.
    Outcome sizesCall();
    // One engine call with this flag code; the error status is cleared
    // before and read after it.
    Outcome engineCall(int flag);
    // Replaces dialog parameter `index` (borrowed) and makes the parameter
    // check call (flag 112).
    Outcome tune(std::size_t index, const mxArray* value);
    // Why parameter `index` cannot be tuned; nothing when it can.
    std::optional<std::string> tuningProblem(std::size_t index) const;

    // The simulation time the block sees (ssGetT).
    void setTime(double t) { record_.setTime(t); }
    // Takes the input port's values at time t from the source, converted
    // to the port's data type.
    void feed(const SignalSource& source, double t);

    std::size_t inputWidth() const { return record_.inputWidth(); }
    std::size_t paramCount() const { return record_.params().size(); }
    const std::string& name() const { return record_.modelName(); }
    host::HostBlock& record() { return record_; }
    const host::HostBlock& record() const { return record_; }

private:
    Outcome statusAfterCall(const std::optional<std::string>& raised);

    MexEntry entry_;
    CallBoundary call_;
    host::HostBlock record_;
    ArrayPtr empty_;
    ArrayPtr flag_;
    ArrayPtr handshake_;
    std::vector<double> values_;
    std::vector<unsigned char> element_;
};

}  // namespace vornalek::engine

#endif
