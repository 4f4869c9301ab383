# The suites of the 32-bit Windows products, included by cmake/win32.cmake
# into the native build: checks of the images with objdump, and runs of the
# products and toolchain probes under wine, in a wine prefix of the build
# tree that a fixture makes once.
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

# Toolchain probes.
vornalek_wine_test(win32.longjmp_across_dlls
  ${CMAKE_COMMAND} -DSTDOUT=${win32_suite}/expected/jump_probe.txt -DCRLF=ON
  -DWORKDIR=${VORNALEK_WIN32_PROBES_DIR} -P ${win32_suite}/run_expect.cmake --
  ${VORNALEK_WINE} ${VORNALEK_WIN32_PROBES_DIR}/jump_probe.exe)

add_executable(vornalek_printf_probe ${win32_suite}/probes/printf_probe.cpp)
set_target_properties(vornalek_printf_probe PROPERTIES
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
vornalek_wine_test(win32.printf_like_linux
  ${CMAKE_COMMAND} -DWINE=${VORNALEK_WINE} -DLINUX_PROBE=$<TARGET_FILE:vornalek_printf_probe>
  -DWINDOWS_PROBE=${VORNALEK_WIN32_PROBES_DIR}/printf_probe.exe
  -DOUT=${CMAKE_BINARY_DIR}/tests/win32 -P ${win32_suite}/printf_test.cmake)
