// SPDX-License-Identifier: MIT
// The options of vornalek_sim, read from the Octave struct OPTS:
//   StartTime  start of the simulation (default 0)
//   StopTime   stop of the simulation (default: T_end when TIME_WINDOW is
//              two finite numbers, else 10)
//   Input      rows [t u0 ... u(N-1)] read by zero-order hold (default: the
//              engine's built-in test signal)
//   Times      the exact hit times, in place of the grid k * Ts (and of
//              StartTime and StopTime, which it excludes)
//   Tune       rows {time, index, value}: at that time parameter `index`
//              (counted from 0, or the parameter's name such as
//              FILE_NAME) becomes `value`
//   Module     the module file (default: vornalek.mex beside vornalek_sim)
#ifndef VORNALEK_OCTAVE_SIM_OPTIONS_H
#define VORNALEK_OCTAVE_SIM_OPTIONS_H

#include <optional>
#include <stdexcept>
#include <string>

#include "host/engine/signal_source.h"
#include "host/engine/simulation.h"

namespace vornalek::octavehost {

// A problem with OPTS, told to the user as an Octave error.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SimOptions {
    engine::RunSettings settings;  // tuning values borrowed from OPTS
    std::optional<engine::HoldTable> input;
    std::optional<std::string> module;
    bool stopGiven = false;  // StopTime given; else the window's end or 10
};

// OPTS is a 1-by-1 struct, or [] for every default. Throws OptionError.
SimOptions readSimOptions(const mxArray* opts);

}  // namespace vornalek::octavehost

#endif
