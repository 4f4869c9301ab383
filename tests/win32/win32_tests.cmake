# SPDX-License-Identifier: MIT
# The suites of the Windows products, included by tests.cmake beside it into the
# native build once for each Windows target, inside its function: `target`
# (win32 or win64, also the tests' name prefix and label), `bits`, `mode`
# and `switch` (its VORNALEK_WIN32/64 setting), `triplet`, `mingw_cxx`,
# `products_dir`, `probes_dir` and `module_file`. Checks of the images with
# objdump, and runs of the products and probes under wine, in a wine prefix
# of the products' folder that a fixture makes once.
set(win32_suite ${CMAKE_SOURCE_DIR}/tests/win32)

if(bits EQUAL 64)
  set(pe_format pei-x86-64)
  set(pe_arch i386:x86-64)
  set(pe_magic PE32+)
  set(wine_names wine64)
  set(wine_packages "wine64")
  set(wine_arch win64)
  set(handshake_limit 4GiB)
else()
  set(pe_format pei-i386)
  set(pe_arch i386)
  set(pe_magic PE32)
  set(wine_names wine wine-stable)
  set(wine_packages "wine and wine32:i386")
  set(wine_arch win32)
  set(handshake_limit 2GiB)
endif()

get_filename_component(mingw_bin ${mingw_cxx} DIRECTORY)
find_program(VORNALEK_${target}_OBJDUMP ${triplet}-objdump HINTS ${mingw_bin} REQUIRED)
set(objdump ${VORNALEK_${target}_OBJDUMP})
find_program(VORNALEK_${target}_WINE NAMES ${wine_names} HINTS /usr/lib/wine
             DOC "wine that runs the ${bits}-bit Windows suites")
find_program(VORNALEK_WINESERVER NAMES wineserver HINTS /usr/lib/wine
             DOC "wineserver of that wine")
set(wine ${VORNALEK_${target}_WINE})
# Every run under wine goes through wine_run.sh, which runs that wine with
# the address space laid out without randomization (it says why).
set(wine_run ${win32_suite}/wine_run.sh)

add_test(NAME ${target}.module_image
         COMMAND ${CMAKE_COMMAND} -DMODULE=${products_dir}/${module_file} -DOBJDUMP=${objdump}
                 -DFORMAT=${pe_format} -DARCH=${pe_arch} -DMAGIC=${pe_magic}
                 -P ${win32_suite}/module_image_test.cmake)
set_tests_properties(${target}.module_image PROPERTIES LABELS ${target})

if(NOT wine OR NOT VORNALEK_WINESERVER)
  set(no_wine "wine was not found (Debian packages ${wine_packages})")
  if(mode STREQUAL "ON")
    message(FATAL_ERROR "${switch} is ON but ${no_wine}")
  endif()
  message(WARNING "${bits}-bit Windows suites under wine: skipped, ${no_wine}")
  return()
endif()

set(wine_prefix ${products_dir}/wineprefix)
set(wine_environment WINEPREFIX=${wine_prefix} WINEARCH=${wine_arch} WINEDEBUG=-all
                     WINEDLLOVERRIDES=mscoree,mshtml= VORNALEK_WINE=${wine})

add_test(NAME ${target}.wine_prefix
         COMMAND ${CMAKE_COMMAND} -DWINE=${wine_run} -DWINESERVER=${VORNALEK_WINESERVER}
                 -DPREFIX=${wine_prefix} -DWINEARCH=${wine_arch}
                 -P ${win32_suite}/wine_prefix.cmake)
set_tests_properties(${target}.wine_prefix PROPERTIES
                     ENVIRONMENT VORNALEK_WINE=${wine}
                     FIXTURES_SETUP vornalek_${target}_wine LABELS ${target} TIMEOUT 600)

# vornalek_wine_test(<name> <command...>): a test that runs Windows programs
# under wine, headless, in the target's prefix.
function(vornalek_wine_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES
                       FIXTURES_REQUIRED vornalek_${target}_wine
                       ENVIRONMENT "${wine_environment}"
                       ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:"
                       LABELS ${target})
endfunction()

vornalek_wine_test(${target}.runtime_dlls
  ${CMAKE_COMMAND} -DDIR=${products_dir} -DMODULE=${module_file}
  -DFORMAT=${pe_format} -DMAGIC=${pe_magic}
  -DSYSTEM_DIR=${wine_prefix}/drive_c/windows/system32
  -DOBJDUMP=${objdump} -P ${win32_suite}/runtime_dlls_test.cmake)

# The printf family: the same table through glibc and through the Windows
# products' printf.
if(NOT TARGET vornalek_printf_probe)
  add_executable(vornalek_printf_probe ${win32_suite}/probes/printf_probe.cpp)
  set_target_properties(vornalek_printf_probe PROPERTIES
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endif()
vornalek_wine_test(${target}.printf_like_linux
  ${CMAKE_COMMAND} -DWINE=${wine_run} -DLINUX_PROBE=$<TARGET_FILE:vornalek_printf_probe>
  -DWINDOWS_PROBE=${probes_dir}/printf_probe.exe
  -DOUT=${CMAKE_BINARY_DIR}/tests/${target} -P ${win32_suite}/printf_test.cmake)

# The block's own value text on Windows against glibc's printf on Linux,
# the same seeded cases on both.
if(NOT TARGET vornalek_format_probe)
  add_executable(vornalek_format_probe ${win32_suite}/probes/format_probe.cpp)
  target_link_libraries(vornalek_format_probe PRIVATE vornalek_block)
  target_include_directories(vornalek_format_probe PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(vornalek_format_probe PROPERTIES
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endif()
vornalek_wine_test(${target}.value_text_like_linux_printf
  ${CMAKE_COMMAND} -DWINE=${wine_run} -DLINUX_PROBE=$<TARGET_FILE:vornalek_format_probe>
  -DWINDOWS_PROBE=${probes_dir}/format_probe.exe
  -DOUT=${CMAKE_BINARY_DIR}/tests/${target}/value_text -P ${win32_suite}/format_test.cmake)

# Sizes calls with the host's SimStruct at an address beyond 32 bits' signed
# range (32-bit: above 2 GiB) or beyond 32 bits (64-bit: above 4 GiB), one of
# them ended by mexErrMsgTxt across the DLLs.
vornalek_wine_test(${target}.handshake_above_${handshake_limit}
  ${CMAKE_COMMAND} -DSTDOUT=${win32_suite}/expected/high_handshake_${target}.txt -DCRLF=ON
  -DWORKDIR=${products_dir} -P ${CMAKE_SOURCE_DIR}/tests/support/run_expect.cmake --
  ${wine_run} ${probes_dir}/high_handshake.exe)

# Text in the ANSI code page, as the wine prefix sets it up (1252).
vornalek_wine_test(${target}.host_text_code_page
  ${CMAKE_COMMAND} -DSTDOUT=${win32_suite}/expected/host_text.txt -DCRLF=ON
  -DWORKDIR=${products_dir} -P ${CMAKE_SOURCE_DIR}/tests/support/run_expect.cmake --
  ${wine_run} ${probes_dir}/host_text_probe.exe)

# 32-bit: a window of 2^31 - 8 bytes of doubles, within the limit, beyond
# what the process can allocate.
if(bits EQUAL 32)
  vornalek_wine_test(${target}.large_window_not_allocated
    ${CMAKE_COMMAND} -DSIM=${products_dir}/vornalek-sim.exe -DOBJDUMP=${objdump}
    -DEXIT=1 -DSTDOUT=${win32_suite}/expected/empty.txt
    -DSTDERR=${win32_suite}/expected/large_window.stderr -DCRLF=ON
    -DWORKDIR=${CMAKE_BINARY_DIR}/tests/${target}/large_window -DABSENT=big.txt
    -P ${win32_suite}/large_window_test.cmake --
    ${wine_run} ${products_dir}/vornalek-sim.exe run --stop 1
    1 "[0 268435454]" 1 'big.txt' "'%g'" 0)
endif()

# Cases of the test bench (in the format of tests/cli/cases.txt), run by the
# native cli_test, one CTest test per case:
#   tests/cli/cases.txt         the bench's own cases, under wine
#   tests/win32/cases.txt       the printf family, on Linux (once) and under wine
#   tests/win32/windows_cases.txt  what Windows prints otherwise, under wine
# Under wine the expected texts, data files included, are read with CR LF
# line ends.
if(TARGET cli_test)
  set(wine_wrapper "env -u DISPLAY -u WAYLAND_DISPLAY")
  foreach(assignment IN LISTS wine_environment)
    string(APPEND wine_wrapper " '${assignment}'")
  endforeach()
  string(APPEND wine_wrapper " '${wine_run}'")
  set(on_wine "VORNALEK_SIM=${products_dir}/vornalek-sim.exe"
              "VORNALEK_SIM_MODULE=${products_dir}/${module_file}"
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
                           LABELS ${target})
      if(platform STREQUAL "wine")
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED vornalek_${target}_wine)
      endif()
    endforeach()
  endfunction()

  vornalek_win32_cli_cases(${CMAKE_SOURCE_DIR}/tests/cli/cases.txt ${target}.cli wine)
  vornalek_win32_cli_cases(${win32_suite}/cases.txt ${target}.same_as_linux wine)
  vornalek_win32_cli_cases(${win32_suite}/windows_cases.txt ${target}.windows_only wine)
  # The Linux side of the printf cases, with the first Windows target.
  get_property(linux_reference GLOBAL PROPERTY VORNALEK_WINDOWS_LINUX_REFERENCE)
  if(NOT linux_reference)
    set_property(GLOBAL PROPERTY VORNALEK_WINDOWS_LINUX_REFERENCE ON)
    vornalek_win32_cli_cases(${win32_suite}/cases.txt ${target}.linux_reference linux)
  endif()
else()
  message(WARNING "${bits}-bit Windows suites: the test bench's cases are skipped, no target cli_test")
endif()
