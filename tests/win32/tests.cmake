# SPDX-License-Identifier: MIT
# The Windows suites, listed from tests/CMakeLists.txt: those of
# win32_tests.cmake once for each Windows target that cmake/win32.cmake
# builds, with the settings it recorded for that target.
function(vornalek_windows_suites target)
  foreach(setting IN ITEMS bits mode switch triplet mingw_cxx products_dir probes_dir
                           module_file)
    get_property(${setting} GLOBAL PROPERTY VORNALEK_${target}_${setting})
  endforeach()
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/win32_tests.cmake)
endfunction()

get_property(windows_targets GLOBAL PROPERTY VORNALEK_WINDOWS_TARGETS)
foreach(windows_target IN LISTS windows_targets)
  vornalek_windows_suites(${windows_target})
endforeach()

# The wrapper of every run under wine, with a stand-in for wine: once, for
# both targets.
if(windows_targets)
  add_test(NAME windows.wine_run
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_run_test.sh ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh
                   ${CMAKE_BINARY_DIR}/tests/windows/wine_run)
  set_tests_properties(windows.wine_run PROPERTIES LABELS "${windows_targets}")
endif()
