# SPDX-License-Identifier: MIT
# A capture buffer within the 2,147,483,647-byte limit that a 32-bit process
# cannot allocate: the test bench is not large-address aware, so its address
# space is 2 GiB, and a run that asks for 2^31 - 8 bytes must end in the
# start call's message, without a crash and without a data file. The run is
# given as for run_expect.cmake, whose checks follow.
#   cmake -DSIM=<vornalek-sim.exe> -DOBJDUMP=<objdump> <run_expect options>
#         -P large_window_test.cmake -- <command> [args...]
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/pe_image.cmake)

vornalek_read_pe(${SIM} ${OBJDUMP} sim)
if("large address aware" IN_LIST sim_CHARACTERISTICS)
  message(FATAL_ERROR "${SIM} is large-address aware; its process could reach 4 GiB")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_expect.cmake)
