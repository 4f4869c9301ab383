# SPDX-License-Identifier: MIT
# The Xcos suites: each tests/xcos/test_*.sce runs in a fresh scilab-cli
# without a display (run_suite.sh), builds its diagrams by script and
# simulates them with scicos, in Scilab's own temporary folder; a failed
# check fails the CTest test.
file(GLOB xcos_suites CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_*.sce)
foreach(suite IN LISTS xcos_suites)
  get_filename_component(suite_name ${suite} NAME_WE)
  add_test(NAME xcos.${suite_name}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_suite.sh ${VORNALEK_SCILAB_CLI} ${suite}
                   ${CMAKE_BINARY_DIR}/xcos $<TARGET_FILE:vornalek-sim>)
endforeach()
