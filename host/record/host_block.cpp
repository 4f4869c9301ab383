// SPDX-License-Identifier: MIT
// The host's records around one block's SimStruct.
#include "host/record/host_block.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "host/common/fits_int32.h"

namespace vornalek::host {

namespace {

// Bytes of one element of a data type id; 0 for an id outside 0 to 8.
std::size_t dataTypeSize(int32_t id) { return static_cast<std::size_t>(elementWidth(id)); }

}  // namespace

// The record is wired with addresses inside this object: root, mdlInfo, secondary and the setters'
// arguments. That is why the class cannot be copied. The name pointers are taken from modelName_
// after the move and stay valid as long as that string is not changed.
HostBlock::HostBlock(std::string modelName) : modelName_(std::move(modelName)) {
    ss_.root = &ss_;
    ss_.modelName = modelName_.c_str();
    ss_.path = modelName_.c_str();
    ss_.mdlInfo = &info_;
    info_.simMode = 1;
    ss_.secondary = &secondary_;
    // The setters are static, so the record carries `this` beside each one and they cast it back
    // to reach the port vectors.
    ss_.setNumInputPorts = &HostBlock::setNumInputPorts;
    ss_.setNumInputPortsArg = this;
    ss_.setNumOutputPorts = &HostBlock::setNumOutputPorts;
    ss_.setNumOutputPortsArg = this;
}

HostBlock::~HostBlock() = default;

// The count is checked before anything changes, so a throw leaves the earlier parameters in place.
void HostBlock::setParams(const std::vector<const mxArray*>& params) {
    if (!fitsInt32(params.size()))
        throw std::length_error("more dialog parameters than a SimStruct holds");
    params_ = params;
    ss_.numParams = static_cast<int32_t>(params_.size());
    ss_.params = params_.empty() ? nullptr : params_.data();
}

// Overwrites one pointer in the storage that ss_.params already points to, so the record sees the
// new array without being rewired. An index past the end throws std::out_of_range.
void HostBlock::setParam(std::size_t index, const mxArray* value) { params_.at(index) = value; }

std::string HostBlock::errorStatus() const {
    const char* msg = ss_.root->errorStatus;
    return msg ? std::string(msg) : std::string();
}

// Returns 1 on success and 0 on refusal, which leaves the existing records as they were. A
// repeated call resets every port record, so earlier settings and pointers to them are lost. Zero
// ports give a null record pointer.
int HostBlock::setNumInputPorts(void* arg, int32_t n) {
    auto* self = static_cast<HostBlock*>(arg);
    if (self->failSetters_ || n < 0) return 0;
    self->inputs_.assign(static_cast<std::size_t>(n), ssInputPortRecord{});
    self->ss_.inputPorts = self->inputs_.empty() ? nullptr : self->inputs_.data();
    self->ss_.sizes[SIZES_NUM_INPUT_PORTS] = n;
    return 1;
}

// Works as the input setter does, but shapeProblem puts no demand on output ports.
int HostBlock::setNumOutputPorts(void* arg, int32_t n) {
    auto* self = static_cast<HostBlock*>(arg);
    if (self->failSetters_ || n < 0) return 0;
    self->outputs_.assign(static_cast<std::size_t>(n), ssOutputPortRecord{});
    self->ss_.outputPorts = self->outputs_.empty() ? nullptr : self->outputs_.data();
    self->ss_.sizes[SIZES_NUM_OUTPUT_PORTS] = n;
    return 1;
}

// Both bounds are inclusive: 0 and 65536 pass, -1 and 65537 give a text.
std::string HostBlock::slotProblem() const {
    for (auto [entry, what] : {std::pair{SIZES_NUM_SAMPLE_TIMES, "sample times"},
                               std::pair{SIZES_NUM_PWORK, "pointer-work slots"}}) {
        const int32_t declared = ss_.sizes[entry];
        if (declared < 0 || declared > kMaxSlots) {
            return "The block " + modelName_ + " declared " + std::to_string(declared) + " " +
                   what + "; this host offers 0 to " + std::to_string(kMaxSlots);
        }
    }
    return {};
}

// The checks run in order, and the empty test must precede the read of inputs_[0]. Ports after the
// first are not looked at.
std::string HostBlock::shapeProblem(std::size_t maxWidth) const {
    if (std::string problem = slotProblem(); !problem.empty()) return problem;
    const std::string block = "The block " + modelName_ + " declared ";
    if (inputs_.empty()) return block + "no input port; this host feeds one input port";
    const ssInputPortRecord& port = inputs_[0];
    if (port.width < 1 || static_cast<std::size_t>(port.width) > maxWidth) {
        return block + "an input port width of " + std::to_string(port.width) +
               "; this host feeds 1 to " + std::to_string(maxWidth) + " channels";
    }
    if (dataTypeSize(port.dataType) == 0) {
        return block + "input port data type " + std::to_string(port.dataType) +
               "; this host knows the data type ids 0 to 8";
    }
    return {};
}

// Slot counts are checked first because they size the arrays. A later shape failure therefore
// returns false with the work arrays made but no input signal.
bool HostBlock::allocateWorkAreas(std::size_t maxWidth) {
    if (!slotProblem().empty()) return false;
    auto slots = [](int32_t declared) {
        return static_cast<std::size_t>(declared > 1 ? declared : 1);
    };
    sampleTimes_.assign(slots(ss_.sizes[SIZES_NUM_SAMPLE_TIMES]), 0.0);
    offsetTimes_.assign(sampleTimes_.size(), 0.0);
    pwork_.assign(slots(ss_.sizes[SIZES_NUM_PWORK]), nullptr);
    ss_.sampleTimes = sampleTimes_.data();
    ss_.offsetTimes = offsetTimes_.data();
    ss_.pwork = pwork_.data();

    // Dropped before the shape check, so that inputWidth() is 0 after a failed call instead of
    // showing an earlier signal.
    signal_.clear();
    signalPtrs_.clear();
    if (!shapeProblem(maxWidth).empty()) return false;
    ssInputPortRecord& port = inputs_[0];
    const std::size_t size = dataTypeSize(port.dataType);
    signalType_ = port.dataType;
    for (int32_t i = 0; i < port.width; ++i) {
        // Each element in an allocation of its own, so that a reader that
        // walks from one element to the next is caught.
        signal_.push_back(std::make_unique<unsigned char[]>(size));
        signalPtrs_.push_back(signal_.back().get());
    }
    // Published after the loop, since push_back may move the pointer array while it grows.
    port.signalPtrs = signalPtrs_.data();
    return true;
}

// Only the size is compared, so a value of another type with the same width is copied bit for bit.
// A channel out of range throws through at().
void HostBlock::setInputRaw(std::size_t channel, const void* bytes, std::size_t size) {
    if (size != dataTypeSize(signalType_)) throw std::invalid_argument("input element size");
    std::memcpy(signal_.at(channel).get(), bytes, size);
}

}  // namespace vornalek::host
