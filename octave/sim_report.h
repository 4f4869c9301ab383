// SPDX-License-Identifier: MIT
// The second output of vornalek_sim: what the engine's run report tells, as
// an Octave struct.
#ifndef VORNALEK_OCTAVE_SIM_REPORT_H
#define VORNALEK_OCTAVE_SIM_REPORT_H

#include "gateway/host_interface.h"
#include "host/engine/simulation.h"

namespace vornalek::octavehost {

// A 1-by-1 struct with the fields
//   Hits           output calls made
//   SampleTime     the block's sample time after flag 101, [] before
//   FirstHit       time of the first output call, [] when none
//   LastHit        time of the last output call, [] when none
//   FailedFlag     flag code of the call that failed (0: the sizes call),
//                  [] when no call failed
//   FailedTime     hit time of that call, [] when it was not made at a hit
//   LaterMessages  messages of terminate calls after the first failure, a
//                  1-by-n cell of texts
mxArray* reportStruct(const engine::RunReport& report);

}  // namespace vornalek::octavehost

#endif
