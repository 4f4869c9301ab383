# SPDX-License-Identifier: MIT
# The module's sources, listed once for every build that compiles one: the
# native and Windows builds (gateway/ and block/ CMakeLists.txt), the Octave
# build (octave/CMakeLists.txt), the fault seam's (tests/faults) and the
# Windows probes' (tests/win32/probes), and the benches (host/cli and
# octave/CMakeLists.txt), which compile the block's check of a number format.
# A listed file that is missing, or a source file of gateway/ or block/ that
# is not listed, fails the configure; no other CMake file names one
# (scripts/check_module_sources). Their compile options are in
# cmake/compile_options.cmake, included here.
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
# The block's check of a number format and its table of conversions, which
# the benches compile to warn before a run.
set(VORNALEK_FORMAT_CHECK_SOURCES
  block/conversions.cpp
  block/number_format.cpp)
set(VORNALEK_BLOCK_SOURCES
  ${VORNALEK_FORMAT_CHECK_SOURCES}
  block/argument_text.cpp
  block/capture.cpp
  block/capture_buffer.cpp
  block/decimal_text.cpp
  block/dialog_text.cpp
  block/digits17.cpp
  block/file_status.cpp
  block/format_plan.cpp
  block/memory_port.cpp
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

# No other CMake file of the project names a module source: a second list
# would drift from this one. A path counts from "gateway/" or "block/" at the
# start of a word or after a variable or "../" (tests/block_writer/... is
# not one).
set(vornalek_cmake_files CMakeLists.txt)
foreach(dir IN ITEMS cmake gateway block host octave xcos tests bench packaging)
  file(GLOB_RECURSE found RELATIVE ${vornalek_root} ${vornalek_root}/${dir}/CMakeLists.txt
       ${vornalek_root}/${dir}/*.cmake)
  list(APPEND vornalek_cmake_files ${found})
endforeach()
list(REMOVE_ITEM vornalek_cmake_files cmake/module_sources.cmake)
foreach(file IN LISTS vornalek_cmake_files)
  file(STRINGS ${vornalek_root}/${file} lines
       REGEX "(^|[^A-Za-z0-9_-]/|[^A-Za-z0-9_/-])(gateway|block)/[A-Za-z0-9_]+\\.cpp")
  if(lines)
    list(GET lines 0 line)
    string(REGEX MATCH "(gateway|block)/[A-Za-z0-9_]+\\.cpp" source "${line}")
    message(FATAL_ERROR "${file} names the module source ${source} by hand; "
                        "take it from a list of cmake/module_sources.cmake")
  endif()
endforeach()

list(TRANSFORM VORNALEK_FORMAT_CHECK_SOURCES PREPEND ${vornalek_root}/)
list(TRANSFORM VORNALEK_GATEWAY_SOURCES PREPEND ${vornalek_root}/)
list(TRANSFORM VORNALEK_BLOCK_SOURCES PREPEND ${vornalek_root}/)
set(VORNALEK_MODULE_SOURCES ${VORNALEK_GATEWAY_SOURCES} ${VORNALEK_BLOCK_SOURCES})

# The module's export list: mexFunction alone.
set(VORNALEK_MODULE_EXPORT_MAP ${vornalek_root}/gateway/exports.map)
