# SPDX-License-Identifier: MIT
# The block's own value text on Windows against glibc's printf: the format
# probe, built for both, writes the same seeded cases through the block
# (Linux and Windows) and through snprintf (Linux). All three files must be
# the same text, the Windows one with CR LF line ends.
#   cmake -DWINE=<wine> -DLINUX_PROBE=<exe> -DWINDOWS_PROBE=<exe> -DOUT=<dir>
#         -P format_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/text_files.cmake)

file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${LINUX_PROBE} printf printf-linux.txt WORKING_DIRECTORY ${OUT}
                RESULT_VARIABLE printf_status)
execute_process(COMMAND ${LINUX_PROBE} block block-linux.txt WORKING_DIRECTORY ${OUT}
                RESULT_VARIABLE linux_status)
execute_process(COMMAND ${WINE} ${WINDOWS_PROBE} block block-windows.txt WORKING_DIRECTORY ${OUT}
                RESULT_VARIABLE windows_status)
if(NOT printf_status EQUAL 0 OR NOT linux_status EQUAL 0 OR NOT windows_status EQUAL 0)
  message(FATAL_ERROR "format probe failed: printf ${printf_status}, Linux ${linux_status}, "
                      "Windows ${windows_status}")
endif()

file(STRINGS ${OUT}/printf-linux.txt cases)
list(LENGTH cases case_count)
if(case_count LESS 1000)
  message(FATAL_ERROR "format probe wrote ${case_count} cases, expected 1200")
endif()

set(failures)
file(SHA256 ${OUT}/printf-linux.txt printf_hash)
file(SHA256 ${OUT}/block-linux.txt linux_hash)
if(NOT printf_hash STREQUAL linux_hash)
  string(APPEND failures "block-linux.txt differs from printf-linux.txt\n")
endif()
vornalek_compare_text(${OUT}/printf-linux.txt ${OUT}/block-windows.txt failures)
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${case_count} cases alike")
