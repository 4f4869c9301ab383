# SPDX-License-Identifier: MIT
# The module's sources, listed once for every build of it: the native and
# Windows builds (gateway/ and block/ CMakeLists.txt), the Octave build
# (octave/CMakeLists.txt), the fault seam's (tests/faults) and the Windows
# probes' (tests/win32/probes). A listed file that is missing, or a source
# file of gateway/ or block/ that is not listed, fails the configure. Their
# compile options are in cmake/compile_options.cmake, included here.
get_filename_component(vornalek_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/compile_options.cmake)

set(VORNALEK_GATEWAY_SOURCES
  gateway/command_line_simstruct.cpp
  gateway/default_methods.cpp
  gateway/dispatcher.cpp
  gateway/flag_argument.cpp
  gateway/handshake.cpp
  gateway/simulink.cpp
  gateway/sizes_call.cpp)
set(VORNALEK_BLOCK_SOURCES
  block/argument_text.cpp
  block/capture.cpp
  block/capture_buffer.cpp
  block/conversions.cpp
  block/decimal_text.cpp
  block/dialog_text.cpp
  block/digits17.cpp
  block/file_status.cpp
  block/format_plan.cpp
  block/memory_port.cpp
  block/number_format.cpp
  block/parameter_values.cpp
  block/parameters.cpp
  block/recording_file.cpp
  block/recording_text.cpp
  block/scaled_digits.cpp
  block/text_pipeline.cpp
  block/thread_port.cpp
  block/value_text.cpp
  block/write_buffer.cpp
  block/writer.cpp)

file(GLOB vornalek_module_files RELATIVE ${vornalek_root} CONFIGURE_DEPENDS
     ${vornalek_root}/gateway/*.cpp ${vornalek_root}/block/*.cpp)
foreach(file IN LISTS vornalek_module_files)
  if(NOT file IN_LIST VORNALEK_GATEWAY_SOURCES AND NOT file IN_LIST VORNALEK_BLOCK_SOURCES)
    message(FATAL_ERROR "${file} is not listed in cmake/module_sources.cmake")
  endif()
endforeach()

list(TRANSFORM VORNALEK_GATEWAY_SOURCES PREPEND ${vornalek_root}/)
list(TRANSFORM VORNALEK_BLOCK_SOURCES PREPEND ${vornalek_root}/)
set(VORNALEK_MODULE_SOURCES ${VORNALEK_GATEWAY_SOURCES} ${VORNALEK_BLOCK_SOURCES})

# The module's export list: mexFunction alone.
set(VORNALEK_MODULE_EXPORT_MAP ${vornalek_root}/gateway/exports.map)
