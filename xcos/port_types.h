// SPDX-License-Identifier: MIT
// The scicos port type of each output type: the code that the interfacing
// function gives the input port (model.intyp), the code that the simulator
// then shows the computational function, and whether the values arrive in
// the output type itself or as doubles that this host converts (scicos has
// no single and no boolean signal).
#ifndef VORNALEK_XCOS_PORT_TYPES_H
#define VORNALEK_XCOS_PORT_TYPES_H

#include <cstdint>

namespace vornalek::xcos {

struct PortType {
    int modelCode;      // model.intyp: 1 double, 3 int32, 4 int16, 5 int8, 6 uint32, ...
    int simulatorCode;  // scicos_block4's type number: 10 double, 84 int32, ...
    bool fromDouble;    // a double signal converted to the output type
};

// The port type of output type id `typeId` (0 to 8); nullptr for another id.
const PortType* portType(std::int32_t typeId);

}  // namespace vornalek::xcos

#endif
