// SPDX-License-Identifier: MIT
// The table of scicos port types by output type id.
#include "xcos/port_types.h"

#include "gateway/protocol.h"

namespace vornalek::xcos {

namespace {

struct Entry {
    std::int32_t typeId;
    PortType port;
};

// scicos's own numbers (model.intyp; SCS*_N of scicos_block4.h).
constexpr Entry kPortTypes[] = {
    {OUTPUT_DOUBLE, {1, 10, false}}, {OUTPUT_SINGLE, {1, 10, true}},
    {OUTPUT_INT8, {5, 81, false}},   {OUTPUT_UINT8, {8, 811, false}},
    {OUTPUT_INT16, {4, 82, false}},  {OUTPUT_UINT16, {7, 812, false}},
    {OUTPUT_INT32, {3, 84, false}},  {OUTPUT_UINT32, {6, 814, false}},
    {OUTPUT_BOOLEAN, {1, 10, true}},
};

}  // namespace

const PortType* portType(std::int32_t typeId) {
    for (const Entry& entry : kPortTypes) {
        if (entry.typeId == typeId) return &entry.port;
    }
    return nullptr;
}

}  // namespace vornalek::xcos
