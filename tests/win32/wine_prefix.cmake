# Test fixture: makes the wine prefix that the Windows suites run in, once
# per build tree, headless (no X display) and quiet.
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DPREFIX=<dir> -P wine_prefix.cmake
# A prefix counts as made only when its marker file exists, so one that an
# interrupted run left half made is made again from scratch.
set(marker ${PREFIX}/vornalek-prefix-ready)
if(EXISTS ${marker})
  message(STATUS "wine prefix ${PREFIX}: ready")
  return()
endif()

file(REMOVE_RECURSE ${PREFIX})
set(wine_env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    WINEPREFIX=${PREFIX} WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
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
file(TOUCH ${marker})
message(STATUS "wine prefix ${PREFIX}: made")
