# SPDX-License-Identifier: MIT
# Test fixture: makes the wine prefix that the Windows suites run in, once
# per build tree, headless (no X display) and quiet.
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DPREFIX=<dir> -DWINEARCH=<win32|win64>
#         -P wine_prefix.cmake
# A prefix counts as made only when its marker file names the wine that made
# it, so one that an interrupted run left half made, or an older wine made,
# is made again from scratch.
cmake_minimum_required(VERSION 3.25)
if(NOT PREFIX MATCHES "/wineprefix$")
  message(FATAL_ERROR "PREFIX must be a folder named wineprefix, not '${PREFIX}'")
endif()
execute_process(COMMAND ${WINE} --version OUTPUT_VARIABLE wine_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(marker ${PREFIX}/vornalek-prefix-ready)
if(EXISTS ${marker})
  file(READ ${marker} made_by)
  if(made_by STREQUAL wine_version)
    message(STATUS "wine prefix ${PREFIX}: ready (${wine_version})")
    return()
  endif()
endif()

file(REMOVE_RECURSE ${PREFIX})
set(wine_env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    WINEPREFIX=${PREFIX} WINEARCH=${WINEARCH} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wine_env} ${WINE} wineboot --init
                RESULT_VARIABLE boot_status)
if(NOT boot_status EQUAL 0)
  message(FATAL_ERROR "wineboot --init in ${PREFIX} failed: ${boot_status}")
endif()
# The registry reaches the disk when the wine server exits.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wine_env} ${WINESERVER} --wait
                RESULT_VARIABLE wait_status)
if(NOT wait_status EQUAL 0 OR NOT EXISTS ${PREFIX}/system.reg)
  message(FATAL_ERROR "wine prefix ${PREFIX} was not made (wineserver --wait: ${wait_status})")
endif()
file(WRITE ${marker} "${wine_version}")
message(STATUS "wine prefix ${PREFIX}: made (${wine_version})")
