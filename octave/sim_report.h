// SPDX-License-Identifier: MIT
// The second output of vornalek_sim: what the engine's run report tells, as
// an Octave struct.
#ifndef VORNALEK_OCTAVE_SIM_REPORT_H
#define VORNALEK_OCTAVE_SIM_REPORT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
//   RowsNotReached the rows of the data file that no sample hit reached,
//                  an n-by-2 matrix of [first last] row numbers counted
//                  from 0 (the data file's line first + 1 onward); 0-by-2
//                  when every row was reached or the run could not tell
//   Warnings       the texts of the warnings the run raised, a 1-by-n cell
mxArray* reportStruct(const engine::RunReport& report,
                      const std::vector<std::pair<std::int64_t, std::int64_t>>& rowsNotReached,
                      const std::vector<std::string>& warnings);

}  // namespace vornalek::octavehost

#endif
