// SPDX-License-Identifier: MIT
// Where vornalek_sim finds the module file it simulates.
#ifndef VORNALEK_OCTAVE_MODULE_PATH_H
#define VORNALEK_OCTAVE_MODULE_PATH_H

#include <string>

namespace vornalek::octavehost {

// The module file vornalek.mex in the folder of the MEX file that holds
// this code (vornalek_sim.mex).
std::string defaultModulePath();

}  // namespace vornalek::octavehost

#endif
