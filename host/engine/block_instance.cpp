// SPDX-License-Identifier: MIT
// The host's calls for one block instance. Argument layout of the calls:
//   sizes call:  nlhs 1, nrhs 4, prhs[1] = [address of the SimStruct;
//                5200229] (2-by-1 double), prhs[3] = 0;
//   engine call: nlhs -1, plhs[1] = the SimStruct itself, nrhs 4,
//                prhs[3] = the flag code (1-by-1 double); the call-argument
//                integer of the record is 0.
// prhs[0..2] are empty doubles in both.
#include "host/engine/block_instance.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "host/common/plural.h"
#include "host/engine/engine_flags.h"
#include "host/engine/signal_conversion.h"
#include "host/include/mx_api.h"

namespace vornalek::engine {

BlockInstance::BlockInstance(MexEntry entry, CallBoundary call, std::string blockName,
                             std::vector<const mxArray*> params)
    : entry_(entry),
      call_(std::move(call)),
      record_(std::move(blockName)),
      empty_(mxCreateDoubleMatrix(0, 0, mxREAL)),
      flag_(mxCreateDoubleMatrix(1, 1, mxREAL)),
      handshake_(mxCreateDoubleMatrix(2, 1, mxREAL)) {
    // The host's own arguments of every call; without them no call can be
    // made, so running out of memory here ends the simulation before it
    // starts.
    if (!empty_ || !flag_ || !handshake_) {
        throw std::runtime_error("out of memory: the call arguments of the block " + name() +
                                 " cannot be made");
    }
    record_.setParams(params);
    // The record's address as a whole number: exact, since addresses stay
    // far below 2^53.
    const auto address = reinterpret_cast<std::uintptr_t>(record_.simstruct());
    mxGetPr(handshake_.get())[0] = static_cast<double>(address);
    mxGetPr(handshake_.get())[1] = SIMSTRUCT_VERSION_LEVEL2;
}

BlockInstance::~BlockInstance() = default;

Outcome BlockInstance::statusAfterCall(const std::optional<std::string>& raised) {
    if (raised) return Outcome::failure(Outcome::Kind::raised, *raised);
    if (record_.hasError())
        return Outcome::failure(Outcome::Kind::errorStatus, record_.errorStatus());
    return Outcome::success();
}

Outcome BlockInstance::sizesCall() {
    mxGetPr(flag_.get())[0] = FLAG_SIZES;
    mxArray* plhs[1] = {nullptr};
    const mxArray* prhs[4] = {empty_.get(), handshake_.get(), empty_.get(), flag_.get()};
    record_.clearError();
    const std::optional<std::string> raised = call_(entry_, 1, plhs, 4, prhs);
    // The sizes vector: the record itself holds the same values.
    if (plhs[0]) mxDestroyArray(plhs[0]);
    if (raised) return Outcome::failure(Outcome::Kind::raised, *raised);

    const int32_t declared = record_.simstruct()->sizes[SIZES_NUM_SFCN_PARAMS];
    const std::size_t supplied = paramCount();
    if (declared < 0 || static_cast<std::size_t>(declared) != supplied) {
        return Outcome::failure(
            Outcome::Kind::refused,
            "The block " + name() + " expects " +
                (declared < 0 ? std::to_string(declared) + " dialog parameters"
                              : countOf(static_cast<std::size_t>(declared), "dialog parameter")) +
                ", but " + std::to_string(supplied) + (supplied == 1 ? " was" : " were") +
                " given");
    }
    if (record_.hasError())
        return Outcome::failure(Outcome::Kind::errorStatus, record_.errorStatus());
    if (std::string problem = record_.shapeProblem(); !problem.empty()) {
        return Outcome::failure(Outcome::Kind::refused, problem);
    }
    record_.allocateWorkAreas();
    const std::size_t width = record_.inputWidth();
    values_.assign(width, 0.0);
    element_.assign(static_cast<std::size_t>(elementWidth(record_.inputDataType())), 0);
    return Outcome::success();
}

Outcome BlockInstance::engineCall(int flag) {
    SimStruct* S = record_.simstruct();
    S->sizes[SIZES_CALL_ARGUMENT] = 0;
    mxGetPr(flag_.get())[0] = flag;
    mxArray* plhs[2] = {nullptr, reinterpret_cast<mxArray*>(S)};
    const mxArray* prhs[4] = {empty_.get(), empty_.get(), empty_.get(), flag_.get()};
    record_.clearError();
    const std::optional<std::string> raised = call_(entry_, -1, plhs, 4, prhs);
    // An engine call hands nothing back; drop whatever a module left.
    if (plhs[0]) mxDestroyArray(plhs[0]);
    return statusAfterCall(raised);
}

std::optional<std::string> BlockInstance::tuningProblem(std::size_t index) const {
    const std::size_t n = paramCount();
    if (index < n) return std::nullopt;
    return "Parameter " + std::to_string(index) + " cannot be tuned: the block " + name() +
           " has " + countOf(n, "dialog parameter") +
           (n > 0 ? ", 0 to " + std::to_string(n - 1) : std::string());
}

Outcome BlockInstance::tune(std::size_t index, const mxArray* value) {
    if (auto problem = tuningProblem(index))
        return Outcome::failure(Outcome::Kind::refused, *problem);
    record_.setParam(index, value);
    return engineCall(FLAG_CHECK_PARAMETERS);
}

void BlockInstance::feed(const SignalSource& source, double t) {
    source.sample(t, values_.data(), values_.size());
    const int32_t type = record_.inputDataType();
    for (std::size_t c = 0; c < values_.size(); ++c) {
        convertSample(values_[c], type, element_.data());
        record_.setInputRaw(c, element_.data(), element_.size());
    }
}

}  // namespace vornalek::engine
