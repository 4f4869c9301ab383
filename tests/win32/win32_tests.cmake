# The suites of the 32-bit Windows products, included by cmake/win32.cmake
# into the native build: checks of the images with objdump, and runs of the
# products and probes under wine, in a wine prefix of the build tree that a
# fixture makes once.
set(win32_suite ${CMAKE_SOURCE_DIR}/tests/win32)

get_filename_component(mingw_bin ${VORNALEK_MINGW_CXX} DIRECTORY)
find_program(VORNALEK_MINGW_OBJDUMP i686-w64-mingw32-objdump HINTS ${mingw_bin} REQUIRED)
find_program(VORNALEK_WINE NAMES wine wine-stable DOC "wine, to run the Windows suites")
find_program(VORNALEK_WINESERVER NAMES wineserver HINTS /usr/lib/wine
             DOC "wineserver of that wine")

add_test(NAME win32.module_image
         COMMAND ${CMAKE_COMMAND} -DMODULE=${VORNALEK_WIN32_DIR}/vornalek.mexw32
                 -DOBJDUMP=${VORNALEK_MINGW_OBJDUMP} -P ${win32_suite}/module_image_test.cmake)
set_tests_properties(win32.module_image PROPERTIES LABELS win32)

if(NOT VORNALEK_WINE OR NOT VORNALEK_WINESERVER)
  set(no_wine "wine was not found (Debian packages wine and wine32:i386)")
  if(VORNALEK_WIN32 STREQUAL "ON")
    message(FATAL_ERROR "VORNALEK_WIN32 is ON but ${no_wine}")
  endif()
  message(WARNING "32-bit Windows suites under wine: skipped, ${no_wine}")
  return()
endif()

set(VORNALEK_WINEPREFIX ${VORNALEK_WIN32_DIR}/wineprefix)
set(wine_environment WINEPREFIX=${VORNALEK_WINEPREFIX} WINEARCH=win32 WINEDEBUG=-all
                     WINEDLLOVERRIDES=mscoree,mshtml=)

add_test(NAME win32.wine_prefix
         COMMAND ${CMAKE_COMMAND} -DWINE=${VORNALEK_WINE} -DWINESERVER=${VORNALEK_WINESERVER}
                 -DPREFIX=${VORNALEK_WINEPREFIX} -P ${win32_suite}/wine_prefix.cmake)
set_tests_properties(win32.wine_prefix PROPERTIES
                     FIXTURES_SETUP vornalek_wine LABELS win32 TIMEOUT 600)

# vornalek_wine_test(<name> <command...>): a test that runs Windows programs
# under wine, headless, in the suite's prefix.
function(vornalek_wine_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES
                       FIXTURES_REQUIRED vornalek_wine
                       ENVIRONMENT "${wine_environment}"
                       ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:"
                       LABELS win32)
endfunction()

vornalek_wine_test(win32.runtime_dlls
  ${CMAKE_COMMAND} -DDIR=${VORNALEK_WIN32_DIR}
  -DSYSTEM_DIR=${VORNALEK_WINEPREFIX}/drive_c/windows/system32
  -DOBJDUMP=${VORNALEK_MINGW_OBJDUMP} -P ${win32_suite}/runtime_dlls_test.cmake)

# The printf family: the same table through glibc and through the Windows
# products' printf.
add_executable(vornalek_printf_probe ${win32_suite}/probes/printf_probe.cpp)
set_target_properties(vornalek_printf_probe PROPERTIES
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
vornalek_wine_test(win32.printf_like_linux
  ${CMAKE_COMMAND} -DWINE=${VORNALEK_WINE} -DLINUX_PROBE=$<TARGET_FILE:vornalek_printf_probe>
  -DWINDOWS_PROBE=${VORNALEK_WIN32_PROBES_DIR}/printf_probe.exe
  -DOUT=${CMAKE_BINARY_DIR}/tests/win32 -P ${win32_suite}/printf_test.cmake)

# The block's own value text on Windows against glibc's printf on Linux,
# the same seeded cases on both.
add_executable(vornalek_format_probe ${win32_suite}/probes/format_probe.cpp)
target_link_libraries(vornalek_format_probe PRIVATE vornalek_block)
set_target_properties(vornalek_format_probe PROPERTIES
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
vornalek_wine_test(win32.value_text_like_linux_printf
  ${CMAKE_COMMAND} -DWINE=${VORNALEK_WINE} -DLINUX_PROBE=$<TARGET_FILE:vornalek_format_probe>
  -DWINDOWS_PROBE=${VORNALEK_WIN32_PROBES_DIR}/format_probe.exe
  -DOUT=${CMAKE_BINARY_DIR}/tests/win32/value_text -P ${win32_suite}/format_test.cmake)

# 32-bit pointers: sizes calls with the host's SimStruct above 2 GiB, one of
# them ended by mexErrMsgTxt across the DLLs.
vornalek_wine_test(win32.handshake_above_2GiB
  ${CMAKE_COMMAND} -DSTDOUT=${win32_suite}/expected/high_handshake.txt -DCRLF=ON
  -DWORKDIR=${VORNALEK_WIN32_DIR} -P ${win32_suite}/run_expect.cmake --
  ${VORNALEK_WINE} ${VORNALEK_WIN32_PROBES_DIR}/high_handshake.exe)

# A window of 2^31 - 8 bytes of doubles, within the limit, beyond what the
# process can allocate.
vornalek_wine_test(win32.large_window_not_allocated
  ${CMAKE_COMMAND} -DSIM=${VORNALEK_WIN32_DIR}/vornalek-sim.exe -DOBJDUMP=${VORNALEK_MINGW_OBJDUMP}
  -DEXIT=1 -DSTDOUT=${win32_suite}/expected/empty.txt
  -DSTDERR=${win32_suite}/expected/large_window.stderr -DCRLF=ON
  -DWORKDIR=${CMAKE_BINARY_DIR}/tests/win32/large_window -DABSENT=big.txt
  -P ${win32_suite}/large_window_test.cmake --
  ${VORNALEK_WINE} ${VORNALEK_WIN32_DIR}/vornalek-sim.exe run --stop 1
  1 "[0 268435454]" 1 'big.txt' "'%g'" 0)

# Cases of the test bench (in the format of tests/cli/cases.txt), run by the
# native cli_test, one CTest test per case:
#   tests/cli/cases.txt         the bench's own cases, under wine
#   tests/win32/cases.txt       the printf family, on Linux and under wine
#   tests/win32/windows_cases.txt  what Windows prints otherwise, under wine
# Under wine the expected texts, data files included, are read with CR LF
# line ends.
if(TARGET cli_test)
  set(wine_wrapper "env -u DISPLAY -u WAYLAND_DISPLAY")
  foreach(assignment IN LISTS wine_environment)
    string(APPEND wine_wrapper " '${assignment}'")
  endforeach()
  string(APPEND wine_wrapper " '${VORNALEK_WINE}'")
  set(on_wine "VORNALEK_SIM=${VORNALEK_WIN32_DIR}/vornalek-sim.exe"
              "VORNALEK_SIM_WRAPPER=${wine_wrapper}" "VORNALEK_SIM_CRLF=1")

  # vornalek_win32_cli_cases(<cases file> <test name prefix> <linux|wine>)
  function(vornalek_win32_cli_cases file prefix platform)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} case_lines REGEX "^case ")
    set(environment "VORNALEK_CLI_CASES=${file}")
    if(platform STREQUAL "wine")
      list(APPEND environment ${on_wine})
    endif()
    foreach(line IN LISTS case_lines)
      string(REGEX REPLACE "^case +([^ ]+).*" "\\1" case_name "${line}")
      string(REGEX REPLACE "[^A-Za-z0-9]" "_" gtest_name "${case_name}")
      set(name ${prefix}.${case_name})
      add_test(NAME ${name}
               COMMAND cli_test --gtest_filter=Cases/CliCaseTest.BehavesAsRecorded/${gtest_name})
      set_tests_properties(${name} PROPERTIES
                           ENVIRONMENT "${environment}"
                           PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test"
                           LABELS win32)
      if(platform STREQUAL "wine")
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED vornalek_wine)
      endif()
    endforeach()
  endfunction()

  vornalek_win32_cli_cases(${CMAKE_SOURCE_DIR}/tests/cli/cases.txt win32.cli wine)
  vornalek_win32_cli_cases(${win32_suite}/cases.txt win32.same_as_linux wine)
  vornalek_win32_cli_cases(${win32_suite}/cases.txt win32.linux_reference linux)
  vornalek_win32_cli_cases(${win32_suite}/windows_cases.txt win32.windows_only wine)
else()
  message(WARNING "32-bit Windows suites: the test bench's cases are skipped, no target cli_test")
endif()
