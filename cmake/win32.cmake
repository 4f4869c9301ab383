# SPDX-License-Identifier: MIT
# The Windows products: this same source tree cross-built with mingw-w64 as
# a step of the native build, once for each Windows target,
#   32-bit  (cmake/mingw-i686.cmake)    into <build>/win32: vornalek.mexw32,
#   64-bit  (cmake/mingw-x86_64.cmake)  into <build>/win64: vornalek.mexw64,
# each with libmx.dll, libmex.dll and vornalek-sim.exe. The suites' Windows
# probes (tests/win32/probes) go to <build>/win32-probes and
# <build>/win64-probes; the suites (tests/win32, tests named win32.* and
# win64.*) are registered from tests/CMakeLists.txt.
#
# VORNALEK_WIN32 and VORNALEK_WIN64: AUTO builds the products when the
# compiler is found, ON fails the configure when it is missing (or, with
# the suites on, when wine is), OFF skips them.

include(ExternalProject)

# CLI11 is header-only and not packaged for mingw: the test bench takes the
# native headers from a folder that holds them alone (the native include
# folder as a whole would put glibc's headers before mingw's).
find_path(VORNALEK_CLI11_INCLUDE_DIR CLI/CLI.hpp DOC "Folder that holds CLI11's CLI/CLI.hpp")

# vornalek_windows_products(<win32|win64>): the products, their install rule
# and suites for one Windows target.
function(vornalek_windows_products target)
  if(target STREQUAL "win32")
    set(switch VORNALEK_WIN32)
    set(bits 32)
    set(triplet i686-w64-mingw32)
    set(toolchain mingw-i686.cmake)
    set(compiler_package g++-mingw-w64-i686)
  else()
    set(switch VORNALEK_WIN64)
    set(bits 64)
    set(triplet x86_64-w64-mingw32)
    set(toolchain mingw-x86_64.cmake)
    set(compiler_package g++-mingw-w64-x86-64-posix)
  endif()
  set(mode ${${switch}})
  if(mode STREQUAL "OFF")
    return()
  endif()
  if(NOT mode MATCHES "^(ON|AUTO)$")
    message(FATAL_ERROR "${switch} must be ON, OFF or AUTO, not '${mode}'")
  endif()

  find_program(VORNALEK_${target}_CXX NAMES ${triplet}-g++-posix ${triplet}-g++
               DOC "mingw-w64 C++ compiler for ${bits}-bit Windows")
  set(mingw_cxx ${VORNALEK_${target}_CXX})
  if(NOT mingw_cxx)
    if(mode STREQUAL "ON")
      message(FATAL_ERROR "${switch} is ON but ${triplet}-g++ was not found "
                          "(Debian package ${compiler_package})")
    endif()
    message(STATUS "${bits}-bit Windows products: skipped, ${triplet}-g++ not found")
    return()
  endif()
  message(STATUS "${bits}-bit Windows products: ${mingw_cxx}")

  set(products_dir ${CMAKE_BINARY_DIR}/${target})
  set(probes_dir ${CMAKE_BINARY_DIR}/${target}-probes)
  set(module_file vornalek.mexw${bits})
  set(build_type ${CMAKE_BUILD_TYPE})
  if(NOT build_type)
    set(build_type RelWithDebInfo)
  endif()
  set(cmake_args
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/${toolchain}
      -DCMAKE_CXX_COMPILER=${mingw_cxx}
      -DCMAKE_BUILD_TYPE=${build_type})

  set(product_args)
  if(VORNALEK_CLI11_INCLUDE_DIR)
    set(cli11_dir ${CMAKE_BINARY_DIR}/external/${target}-include)
    file(MAKE_DIRECTORY ${cli11_dir})
    file(CREATE_LINK ${VORNALEK_CLI11_INCLUDE_DIR}/CLI ${cli11_dir}/CLI SYMBOLIC)
    set(product_args -DCMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES=${cli11_dir})
  endif()

  # The products. The sub-build runs at every build; it is incremental itself.
  set(products ${module_file} libmx.dll libmex.dll vornalek-sim.exe)
  list(TRANSFORM products PREPEND ${products_dir}/ OUTPUT_VARIABLE product_files)
  ExternalProject_Add(vornalek_${target}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${products_dir}
    PREFIX ${CMAKE_BINARY_DIR}/external/${target}
    CMAKE_ARGS ${cmake_args} ${product_args}
               -DVORNALEK_TESTS=OFF -DVORNALEK_BENCH=OFF -DVORNALEK_SANITIZE=OFF
               -DVORNALEK_OCTAVE=OFF -DVORNALEK_WIN32=OFF -DVORNALEK_WIN64=OFF
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${product_files}
    LOG_CONFIGURE ON
    LOG_OUTPUT_ON_FAILURE ON)
  install(FILES ${product_files} DESTINATION share/vornalek/${target} COMPONENT windows)
  # The folder goes to Windows as it is, with the licence.
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/vornalek/${target}
          RENAME LICENSE.txt COMPONENT windows)
  # A stripped install (cmake --install --strip, the Debian package) strips
  # them with mingw-w64's strip for the same target; without that strip
  # they are installed as built.
  find_program(VORNALEK_${target}_STRIP NAMES ${triplet}-strip
               DOC "mingw-w64 strip for ${bits}-bit Windows")
  if(VORNALEK_${target}_STRIP)
    set(installed)
    foreach(product IN LISTS products)
      string(APPEND installed
             " \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/vornalek/${target}/${product}\"")
    endforeach()
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${VORNALEK_${target}_STRIP}\" --strip-all${installed}
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT windows)
  else()
    message(STATUS "${bits}-bit Windows products: installed unstripped, ${triplet}-strip not found")
  endif()

  if(VORNALEK_TESTS)
    ExternalProject_Add(vornalek_${target}_probes
      SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/win32/probes
      BINARY_DIR ${probes_dir}
      PREFIX ${CMAKE_BINARY_DIR}/external/${target}-probes
      CMAKE_ARGS ${cmake_args}
      BUILD_ALWAYS ON
      INSTALL_COMMAND ""
      LOG_CONFIGURE ON
      LOG_OUTPUT_ON_FAILURE ON)
    # Its suites (tests/win32/tests.cmake) are registered with the others
    # from tests/CMakeLists.txt, with this target's settings.
    foreach(setting IN ITEMS bits mode switch triplet mingw_cxx products_dir probes_dir
                             module_file)
      set_property(GLOBAL PROPERTY VORNALEK_${target}_${setting} "${${setting}}")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY VORNALEK_WINDOWS_TARGETS ${target})
  endif()
endfunction()

vornalek_windows_products(win32)
vornalek_windows_products(win64)
