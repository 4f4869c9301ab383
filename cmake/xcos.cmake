# SPDX-License-Identifier: MIT
# Scilab's Xcos as a host of the module: finds Scilab's headers (<mex.h>,
# <scicos_block4.h>), its libraries and scilab-cli, then builds the Xcos
# toolbox in build/xcos (xcos/CMakeLists.txt), whose suites
# tests/CMakeLists.txt registers (tests/xcos/tests.cmake).
#
# VORNALEK_XCOS: OFF skips all of it; AUTO builds when Scilab's headers,
# libraries and scilab-cli are found; ON fails the configure when they are
# not.

include(${CMAKE_CURRENT_LIST_DIR}/optional_host.cmake)
vornalek_host_off(VORNALEK_XCOS "Xcos toolbox")

# vornalek_xcos_missing(WHAT): stops here, loudly when Xcos is required.
macro(vornalek_xcos_missing what)
  vornalek_host_missing(VORNALEK_XCOS "Xcos toolbox" "scilab-cli, scilab-full-bin and scilab-include" "${what}")
endmacro()

find_program(VORNALEK_SCILAB_CLI NAMES scilab-cli DOC "Scilab's command-line interpreter that runs the Xcos suites")
find_path(VORNALEK_SCILAB_INCLUDE_DIR scicos_block4.h PATH_SUFFIXES scilab DOC "Scilab's headers")
find_library(VORNALEK_SCILAB_CLI_LIBRARY NAMES scilab-cli PATH_SUFFIXES scilab DOC "Scilab's library with its MEX API")
find_library(VORNALEK_SCICOS_LIBRARY NAMES sciscicos-cli PATH_SUFFIXES scilab DOC "The simulator's library (Coserror, get_scicos_time)")
find_library(VORNALEK_SCILAB_AST_LIBRARY NAMES sciast PATH_SUFFIXES scilab DOC "Scilab's interpreter library (addMexFunction)")
if(NOT VORNALEK_SCILAB_CLI)
  vornalek_xcos_missing("scilab-cli was not found")
endif()
if(NOT VORNALEK_SCILAB_INCLUDE_DIR OR NOT EXISTS ${VORNALEK_SCILAB_INCLUDE_DIR}/mex.h)
  vornalek_xcos_missing("Scilab's scicos_block4.h and mex.h were not found")
endif()
if(NOT VORNALEK_SCILAB_CLI_LIBRARY OR NOT VORNALEK_SCICOS_LIBRARY OR NOT VORNALEK_SCILAB_AST_LIBRARY)
  vornalek_xcos_missing("Scilab's libraries (libscilab-cli, libsciscicos-cli, libsciast) were not found")
endif()

message(STATUS "Xcos toolbox: on (${VORNALEK_SCILAB_INCLUDE_DIR}/mex.h)")

add_subdirectory(${CMAKE_SOURCE_DIR}/xcos ${CMAKE_BINARY_DIR}/xcos-targets)
