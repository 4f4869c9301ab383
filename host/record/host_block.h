// SPDX-License-Identifier: MIT
// HostBlock: the records a host keeps for one block instance, around one
// SimStruct. It plays the host's side of the record: port-count setters that
// make port records, the sample-time and pointer-work arrays, the current
// time, and one separately addressed signal element per input channel.
#ifndef VORNALEK_HOST_BLOCK_H
#define VORNALEK_HOST_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gateway/host_interface.h"

namespace vornalek::host {

class HostBlock {
public:
    explicit HostBlock(std::string modelName = "vornalek");
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;
    ~HostBlock();

    SimStruct* simstruct() { return &ss_; }
    const SimStruct* simstruct() const { return &ss_; }

    // The dialog parameter arrays, borrowed (the caller keeps them alive).
    void setParams(const std::vector<const mxArray*>& params);
    void setParam(std::size_t index, const mxArray* value);
    const std::vector<const mxArray*>& params() const { return params_; }

    // Error status of the record; empty when none.
    std::string errorStatus() const;
    bool hasError() const { return ss_.root->errorStatus != nullptr; }
    void clearError() { ss_.root->errorStatus = nullptr; }

    // Port records made by the host's port-count setters.
    int32_t numInputPorts() const { return ss_.sizes[SIZES_NUM_INPUT_PORTS]; }
    int32_t numOutputPorts() const { return ss_.sizes[SIZES_NUM_OUTPUT_PORTS]; }
    const ssInputPortRecord& inputPort(int32_t i) const {
        return inputs_.at(static_cast<std::size_t>(i));
    }
    // When true, the port-count setters report failure.
    void failPortCountSetters(bool fail) { failSetters_ = fail; }

    // After the sizes call: makes the sample-time, offset and pointer-work
    // arrays as declared (at least one slot each), and the input signal of
    // port 0 with one element per channel in the port's data type.
    // Returns false when the declared shape cannot be simulated (more slots
    // than kMaxSlots, no input port, a width below 1 or above maxWidth, an
    // unknown data type); beyond kMaxSlots no array is made.
    bool allocateWorkAreas(std::size_t maxWidth = kMaxInputWidth);
    // Why the declared shape cannot be simulated, in the host's words;
    // empty when allocateWorkAreas(maxWidth) would succeed.
    std::string shapeProblem(std::size_t maxWidth = kMaxInputWidth) const;

    // Bounds on what the host makes for a block.
    static constexpr std::size_t kMaxInputWidth = std::size_t{1} << 20;
    static constexpr int32_t kMaxSlots = 1 << 16;  // sample times, pointer work

    double sampleTime(std::size_t slot = 0) const { return sampleTimes_.at(slot); }
    double offsetTime(std::size_t slot = 0) const { return offsetTimes_.at(slot); }
    void*& pwork(std::size_t slot = 0) { return pwork_.at(slot); }

    void setTime(double t) { info_.t = t; }
    double time() const { return info_.t; }
    const std::string& modelName() const { return modelName_; }

    // Input signal of port 0 after allocateWorkAreas: element `channel`,
    // written as raw bytes of the port's data type.
    void setInputRaw(std::size_t channel, const void* bytes, std::size_t size);
    template <class T>
    void setInput(std::size_t channel, T value) {
        setInputRaw(channel, &value, sizeof value);
    }
    std::size_t inputWidth() const { return signal_.size(); }
    int32_t inputDataType() const { return signalType_; }

private:
    std::string slotProblem() const;
    static int setNumInputPorts(void* arg, int32_t n);
    static int setNumOutputPorts(void* arg, int32_t n);

    SimStruct ss_{};
    ssModelInfo info_{};
    ssSecondaryMethods secondary_{};
    std::string modelName_;
    std::vector<const mxArray*> params_;
    std::vector<ssInputPortRecord> inputs_;
    std::vector<ssOutputPortRecord> outputs_;
    std::vector<double> sampleTimes_;
    std::vector<double> offsetTimes_;
    std::vector<void*> pwork_;
    std::vector<std::unique_ptr<unsigned char[]>> signal_;
    std::vector<const void*> signalPtrs_;
    int32_t signalType_ = -1;
    bool failSetters_ = false;
};

}  // namespace vornalek::host

#endif
