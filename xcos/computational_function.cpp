// SPDX-License-Identifier: MIT
// The VORNALEK block's computational function, of scicos type 4: it keeps
// one host record (XcosBlock) per block instance in the block's work
// pointer and makes the module's calls in the host's order:
//   flag 4 (initialisation): the sizes call, 101, 117;
//   flag 1 (an event of the block's clock): 104 at scicos's time, with the
//           input port's values;
//   flag 5 (ending; also after an early stop or a failure): 107.
// A message that the block stores, or that this host has, stops the
// simulation through Coserror with the text unchanged.
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <variant>

#include "gateway/protocol.h"
#include "host/engine/signal_conversion.h"
#include "xcos/port_types.h"
#include "xcos/xcos_block.h"

extern "C" {
#include <scicos.h>
#include <scicos_block4.h>
#include <sciprint.h>
}

namespace vornalek::xcos {

namespace {

void stopWith(const std::string& message) { Coserror(const_cast<char*>("%s"), message.c_str()); }

XcosBlock* recordOf(scicos_block* block) { return static_cast<XcosBlock*>(*block->work); }

// The input port as scicos made it must be the one the block declared.
std::string portProblem(const scicos_block* block, const XcosBlock& record) {
    const host::HostBlock& host = record.instance->record();
    const PortType* port = portType(host.inputDataType());
    if (block->nin != 1 || port == nullptr)
        return "The VORNALEK block needs its one input port: place it again from the palette";
    const long rows = block->insz[0], cols = block->insz[1];
    if (rows * cols != static_cast<long>(host.inputWidth()) ||
        block->insz[2] != port->simulatorCode) {
        return "The VORNALEK block's input port is not the one its parameters declare: set the "
               "block's parameters again";
    }
    return {};
}

void initialise(scicos_block* block) {
    *block->work = nullptr;
    auto made =
        makeBlock(block->rpar, static_cast<std::size_t>(block->nrpar > 0 ? block->nrpar : 0));
    if (auto* problem = std::get_if<std::string>(&made)) return stopWith(*problem);
    XcosBlock* record = std::get<std::unique_ptr<XcosBlock>>(made).release();
    *block->work = record;
    if (std::string problem = portProblem(block, *record); !problem.empty())
        return stopWith(problem);
    for (const std::string& warning : record->warnings)
        sciprint(const_cast<char*>("Warning: VORNALEK: %s\n"), warning.c_str());
    engine::Outcome outcome = record->instance->engineCall(FLAG_INITIALIZE_SAMPLE_TIMES);
    if (!outcome.ok()) return stopWith(outcome.message);
    record->started = true;
    outcome = record->instance->engineCall(FLAG_START);
    if (!outcome.ok()) stopWith(outcome.message);
}

void sample(scicos_block* block) {
    XcosBlock* record = recordOf(block);
    if (record == nullptr || !record->started) return;
    host::HostBlock& host = record->instance->record();
    const std::int32_t typeId = host.inputDataType();
    const PortType* port = portType(typeId);
    const auto width = static_cast<std::size_t>(elementWidth(typeId));
    const auto* in = static_cast<const unsigned char*>(block->inptr[0]);
    unsigned char element[8];
    for (std::size_t c = 0; c < host.inputWidth(); ++c) {
        if (port->fromDouble) {
            double v = 0.0;
            std::memcpy(&v, in + c * sizeof v, sizeof v);
            engine::convertSample(v, typeId, element);
            host.setInputRaw(c, element, width);
        } else {
            host.setInputRaw(c, in + c * width, width);
        }
    }
    record->instance->setTime(get_scicos_time());
    engine::Outcome outcome = record->instance->engineCall(FLAG_OUTPUTS);
    if (!outcome.ok()) stopWith(outcome.message);
}

void finish(scicos_block* block) {
    std::unique_ptr<XcosBlock> record(recordOf(block));
    *block->work = nullptr;
    if (!record || !record->started) return;
    record->started = false;
    engine::Outcome outcome = record->instance->engineCall(FLAG_TERMINATE);
    if (!outcome.ok()) stopWith(outcome.message);
}

}  // namespace

}  // namespace vornalek::xcos

extern "C" __attribute__((visibility("default"))) void vornalek_xcos(scicos_block* block,
                                                                     scicos_flag flag) {
    using namespace vornalek::xcos;
    // Nothing may leave for the simulator's C code but a stop.
    try {
        switch (flag) {
        case Initialization: initialise(block); break;
        case OutputUpdate: sample(block); break;
        case Ending: finish(block); break;
        default: break;
        }
    } catch (const std::exception& failed) {
        stopWith(std::string("The VORNALEK block failed: ") + failed.what());
    }
}
