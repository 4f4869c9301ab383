# SPDX-License-Identifier: MIT
# The printf family of the Windows products against glibc's: the printf
# probe, built for both, writes its table through a text stream; the two
# files must be the same text, the Windows one with CR LF line ends.
#   cmake -DWINE=<wine> -DLINUX_PROBE=<exe> -DWINDOWS_PROBE=<exe> -DOUT=<dir>
#         -P printf_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/text_files.cmake)

file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${LINUX_PROBE} printf-linux.txt WORKING_DIRECTORY ${OUT}
                RESULT_VARIABLE linux_status)
execute_process(COMMAND ${WINE} ${WINDOWS_PROBE} printf-windows.txt WORKING_DIRECTORY ${OUT}
                RESULT_VARIABLE windows_status)
if(NOT linux_status EQUAL 0 OR NOT windows_status EQUAL 0)
  message(FATAL_ERROR "printf probe failed: Linux ${linux_status}, Windows ${windows_status}")
endif()

set(failures)
vornalek_compare_text(${OUT}/printf-linux.txt ${OUT}/printf-windows.txt failures)
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
