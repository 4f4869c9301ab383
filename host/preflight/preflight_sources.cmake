# SPDX-License-Identifier: MIT
# Sources of the checks before a run, for every front end that simulates
# the block (the test bench here; vornalek_sim and other hosts build the
# same list against their own MEX API): the data file's checks, the
# format's checks, the recording's size and rows, and what they call of
# the block's number format check and of the readable form of arrays.
set(VORNALEK_PREFLIGHT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/data_file_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preflight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recording_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/same_file.cpp)
# What the checks use of the literal language's texts, for a front end
# that does not link that library (the block's check of a format is
# VORNALEK_FORMAT_CHECK_SOURCES, of cmake/module_sources.cmake).
set(VORNALEK_PREFLIGHT_TEXT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../literal/describe_array.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../literal/echo_text.cpp)
