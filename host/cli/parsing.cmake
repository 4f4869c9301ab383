# SPDX-License-Identifier: MIT
# The test bench's parsing library: argument literals (dialog parameters
# typed on the command line) and the input-file readers.
add_library(vornalek_cli_parsing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/describe_array.cpp
  ${CMAKE_CURRENT_LIST_DIR}/echo_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_arithmetic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_lexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_matrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp)
target_include_directories(vornalek_cli_parsing PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vornalek_cli_parsing PUBLIC vornalek_host_common mx)
target_compile_options(vornalek_cli_parsing PRIVATE ${VORNALEK_CONVERSION_WARNINGS})
