# The 32-bit Windows products: this same source tree cross-built with
# mingw-w64 for i686 (cmake/mingw-i686.cmake) into <build>/win32, as a step
# of the native build. Products: vornalek.mexw32, libmx.dll, libmex.dll and
# vornalek-sim.exe. The suites' Windows probes (tests/win32/probes) go to
# <build>/win32-probes, and the suites are registered here (tests/win32).
#
# VORNALEK_WIN32: AUTO builds them when the compiler is found, ON fails the
# configure when it is missing (or, with the suites on, when wine is), OFF
# skips them.
if(VORNALEK_WIN32 STREQUAL "OFF")
  return()
endif()
if(NOT VORNALEK_WIN32 MATCHES "^(ON|AUTO)$")
  message(FATAL_ERROR "VORNALEK_WIN32 must be ON, OFF or AUTO, not '${VORNALEK_WIN32}'")
endif()

find_program(VORNALEK_MINGW_CXX NAMES i686-w64-mingw32-g++-posix i686-w64-mingw32-g++
             DOC "mingw-w64 C++ compiler for 32-bit Windows")
if(NOT VORNALEK_MINGW_CXX)
  if(VORNALEK_WIN32 STREQUAL "ON")
    message(FATAL_ERROR "VORNALEK_WIN32 is ON but i686-w64-mingw32-g++ was not found "
                        "(Debian package g++-mingw-w64-i686)")
  endif()
  message(STATUS "32-bit Windows products: skipped, i686-w64-mingw32-g++ not found")
  return()
endif()
message(STATUS "32-bit Windows products: ${VORNALEK_MINGW_CXX}")

include(ExternalProject)

set(VORNALEK_WIN32_DIR ${CMAKE_BINARY_DIR}/win32)
set(VORNALEK_WIN32_PROBES_DIR ${CMAKE_BINARY_DIR}/win32-probes)
set(vornalek_win32_build_type ${CMAKE_BUILD_TYPE})
if(NOT vornalek_win32_build_type)
  set(vornalek_win32_build_type RelWithDebInfo)
endif()
set(vornalek_win32_cmake_args
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_CXX_COMPILER=${VORNALEK_MINGW_CXX}
    -DCMAKE_BUILD_TYPE=${vornalek_win32_build_type})

# CLI11 is header-only and not packaged for mingw: the test bench takes the
# native headers from a folder that holds them alone (the native include
# folder as a whole would put glibc's headers before mingw's).
find_path(VORNALEK_CLI11_INCLUDE_DIR CLI/CLI.hpp DOC "Folder that holds CLI11's CLI/CLI.hpp")
if(VORNALEK_CLI11_INCLUDE_DIR)
  set(win32_cli11_dir ${CMAKE_BINARY_DIR}/external/win32-include)
  file(MAKE_DIRECTORY ${win32_cli11_dir})
  file(CREATE_LINK ${VORNALEK_CLI11_INCLUDE_DIR}/CLI ${win32_cli11_dir}/CLI SYMBOLIC)
  set(win32_product_args -DCMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES=${win32_cli11_dir})
endif()

# The products. The sub-build runs at every build; it is incremental itself.
ExternalProject_Add(vornalek_win32
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${VORNALEK_WIN32_DIR}
  PREFIX ${CMAKE_BINARY_DIR}/external/win32
  CMAKE_ARGS ${vornalek_win32_cmake_args} ${win32_product_args}
             -DVORNALEK_TESTS=OFF -DVORNALEK_BENCH=OFF -DVORNALEK_SANITIZE=OFF
             -DVORNALEK_OCTAVE=OFF -DVORNALEK_WIN32=OFF
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${VORNALEK_WIN32_DIR}/vornalek.mexw32 ${VORNALEK_WIN32_DIR}/libmx.dll
                   ${VORNALEK_WIN32_DIR}/libmex.dll ${VORNALEK_WIN32_DIR}/vornalek-sim.exe
  LOG_CONFIGURE ON
  LOG_OUTPUT_ON_FAILURE ON)

if(VORNALEK_TESTS)
  ExternalProject_Add(vornalek_win32_probes
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/win32/probes
    BINARY_DIR ${VORNALEK_WIN32_PROBES_DIR}
    PREFIX ${CMAKE_BINARY_DIR}/external/win32-probes
    CMAKE_ARGS ${vornalek_win32_cmake_args}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    LOG_CONFIGURE ON
    LOG_OUTPUT_ON_FAILURE ON)
  include(${CMAKE_SOURCE_DIR}/tests/win32/win32_tests.cmake)
endif()
