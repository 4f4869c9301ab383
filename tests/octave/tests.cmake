# SPDX-License-Identifier: MIT
# The Octave suites: each tests/octave/test_*.m runs in a fresh Octave with
# build/octave on its path, from a scratch folder of its own that Octave
# makes under the temporary directory and removes afterwards, whatever the
# outcome. A failing assertion ends Octave with a non-zero status, which
# fails the CTest test.
#
# vornalek_octave_in_scratch(VAR CODE): Octave code that runs CODE in such
# a folder.
function(vornalek_octave_in_scratch var code)
  set(enter "scratch = tempname(); mkdir(scratch); cd(scratch)")
  set(leave "cd(tempdir()); confirm_recursive_rmdir(false); rmdir(scratch, 's')")
  set(${var} "${enter}; unwind_protect; ${code}; unwind_protect_cleanup; ${leave}; end_unwind_protect"
      PARENT_SCOPE)
endfunction()

file(GLOB octave_suites CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_*.m)
foreach(suite IN LISTS octave_suites)
  get_filename_component(suite_name ${suite} NAME_WE)
  vornalek_octave_in_scratch(run_suite "${suite_name}")
  add_test(NAME octave.${suite_name}
           COMMAND ${VORNALEK_OCTAVE_INTERPRETER} --no-gui --norc --quiet --no-window-system
                   --eval "addpath('${CMAKE_BINARY_DIR}/octave', '${CMAKE_CURRENT_LIST_DIR}'); ${run_suite}")
endforeach()

# The same calls in Octave and in our stand-in host's test bench, compared.
vornalek_octave_in_scratch(run_suite "bench = '$<TARGET_FILE:vornalek-sim>'; cross_host")
add_test(NAME octave.cross_host
         COMMAND ${VORNALEK_OCTAVE_INTERPRETER} --no-gui --norc --quiet --no-window-system
                 --eval "addpath('${CMAKE_BINARY_DIR}/octave', '${CMAKE_CURRENT_LIST_DIR}'); ${run_suite}")

# Octave's copy of the block's table of conversions against the table.
vornalek_gtest(octave_conversions_mirror_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/conversions_mirror_test.cpp
               LIBS vornalek_block)
target_compile_definitions(octave_conversions_mirror_test PRIVATE
  VORNALEK_OCTAVE_CONVERSIONS="${CMAKE_SOURCE_DIR}/octave/vornalek_conversions.m")
