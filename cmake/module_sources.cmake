# The module's sources, listed once for every build of it: the native and
# 32-bit Windows builds (gateway/ and block/ CMakeLists.txt) and the Octave
# build (octave/CMakeLists.txt). A file listed here that is missing fails
# the configure.
set(VORNALEK_GATEWAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../gateway/command_line_simstruct.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../gateway/default_methods.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../gateway/dispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../gateway/flag_argument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../gateway/handshake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../gateway/simulink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../gateway/sizes_call.cpp)
set(VORNALEK_BLOCK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../block/capture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../block/capture_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../block/dialog_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../block/number_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../block/parameter_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../block/parameters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../block/value_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../block/writer.cpp)
set(VORNALEK_MODULE_SOURCES ${VORNALEK_GATEWAY_SOURCES} ${VORNALEK_BLOCK_SOURCES})

# The module's export list: mexFunction alone.
set(VORNALEK_MODULE_EXPORT_MAP ${CMAKE_CURRENT_LIST_DIR}/../gateway/exports.map)
