# SPDX-License-Identifier: MIT
# GNU Octave as a host of the module: finds Octave's MEX headers, its
# libraries and its interpreter, then builds the Octave products in
# build/octave (octave/CMakeLists.txt), whose suites tests/CMakeLists.txt
# registers (tests/octave/tests.cmake).
#
# VORNALEK_OCTAVE: OFF skips all of it; AUTO builds when mkoctfile, Octave's
# <mex.h> and the interpreter are found; ON fails the configure when they
# are not.

include(${CMAKE_CURRENT_LIST_DIR}/optional_host.cmake)
vornalek_host_off(VORNALEK_OCTAVE "Octave products")

# vornalek_octave_missing(WHAT): stops here, loudly when Octave is required.
macro(vornalek_octave_missing what)
  vornalek_host_missing(VORNALEK_OCTAVE "Octave products" "octave and liboctave-dev" "${what}")
endmacro()

find_program(VORNALEK_MKOCTFILE NAMES mkoctfile DOC "Octave's mkoctfile, asked for Octave's build flags")
find_program(VORNALEK_OCTAVE_INTERPRETER NAMES octave-cli octave DOC "Octave interpreter that runs the Octave suites")
if(NOT VORNALEK_MKOCTFILE)
  vornalek_octave_missing("mkoctfile was not found")
endif()
if(NOT VORNALEK_OCTAVE_INTERPRETER)
  vornalek_octave_missing("the Octave interpreter was not found")
endif()

# vornalek_octave_config(VAR NAME): Octave's build variable NAME, as a list.
function(vornalek_octave_config var name)
  execute_process(COMMAND ${VORNALEK_MKOCTFILE} -p ${name}
                  OUTPUT_VARIABLE value ERROR_QUIET RESULT_VARIABLE rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    set(value "")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

vornalek_octave_config(incflags INCFLAGS)
vornalek_octave_config(libdir_flags LDFLAGS)
vornalek_octave_config(octave_libs OCTAVE_LIBS)
vornalek_octave_config(octave_libdir OCTLIBDIR)

set(VORNALEK_OCTAVE_INCLUDE_DIRS "")
foreach(flag IN LISTS incflags)
  if(flag MATCHES "^-I(.+)$")
    get_filename_component(dir "${CMAKE_MATCH_1}" ABSOLUTE)
    list(APPEND VORNALEK_OCTAVE_INCLUDE_DIRS "${dir}")
  endif()
endforeach()
list(REMOVE_DUPLICATES VORNALEK_OCTAVE_INCLUDE_DIRS)

# Octave's own libraries live in OCTLIBDIR, beside the system's.
set(VORNALEK_OCTAVE_LINK_DIRS ${octave_libdir})
foreach(flag IN LISTS libdir_flags)
  if(flag MATCHES "^-L(.+)$")
    list(APPEND VORNALEK_OCTAVE_LINK_DIRS "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(VORNALEK_OCTAVE_LIBS "")
foreach(flag IN LISTS octave_libs)
  if(flag MATCHES "^-l(.+)$")
    list(APPEND VORNALEK_OCTAVE_LIBS "${CMAKE_MATCH_1}")
  endif()
endforeach()

find_file(VORNALEK_OCTAVE_MEX_H mex.h PATHS ${VORNALEK_OCTAVE_INCLUDE_DIRS} NO_DEFAULT_PATH)
if(NOT VORNALEK_OCTAVE_MEX_H)
  unset(VORNALEK_OCTAVE_MEX_H CACHE)
  vornalek_octave_missing("Octave's mex.h was not found (mkoctfile -p INCFLAGS)")
endif()
if(NOT VORNALEK_OCTAVE_LIBS)
  vornalek_octave_missing("mkoctfile -p OCTAVE_LIBS names no library")
endif()

message(STATUS "Octave products: on (${VORNALEK_OCTAVE_MEX_H})")

add_subdirectory(${CMAKE_SOURCE_DIR}/octave ${CMAKE_BINARY_DIR}/octave-targets)
