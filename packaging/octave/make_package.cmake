# SPDX-License-Identifier: MIT
# Makes the Octave package vornalek-<version>.tar.gz (see
# cmake/octave_package.cmake), with a depfile of every file it took.
#   cmake -DSETTINGS=<build>/octave-package/settings.cmake -P make_package.cmake
# The headers are those the compiler finds the sources including (-MM)
# inside the source tree, so the package builds with nothing else of it.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

set(name vornalek-${PROJECT_VERSION})
set(stage ${OUT_DIR}/${name})
set(tarball ${OUT_DIR}/${name}.tar.gz)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/src ${stage}/inst)

set(include_flags -I${SOURCE_DIR})
foreach(dir IN LISTS OCTAVE_INCLUDE_DIRS)
  list(APPEND include_flags -I${dir})
endforeach()

set(taken)
foreach(source IN LISTS MODULE_SOURCES SIM_SOURCES)
  execute_process(COMMAND ${CXX} -std=c++17 -MM -DVORNALEK_HOST_OCTAVE ${include_flags}
                          ${SOURCE_DIR}/${source}
                  OUTPUT_VARIABLE rule RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CXX} -MM ${source} failed: ${errors}")
  endif()
  string(REGEX REPLACE "\\\\\n" " " rule "${rule}")
  string(REGEX REPLACE "^[^:]*:" "" rule "${rule}")
  separate_arguments(files UNIX_COMMAND "${rule}")
  foreach(file IN LISTS files)
    get_filename_component(file ${file} ABSOLUTE)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    if(NOT relative MATCHES "^\\.\\./")
      list(APPEND taken ${relative})
    endif()
  endforeach()
endforeach()
list(APPEND taken gateway/exports.map)
list(REMOVE_DUPLICATES taken)
foreach(relative IN LISTS taken)
  get_filename_component(dir ${relative} DIRECTORY)
  file(COPY ${SOURCE_DIR}/${relative} DESTINATION ${stage}/src/${dir})
endforeach()

list(JOIN MODULE_SOURCES " " module_sources)
list(JOIN SIM_SOURCES " " sim_sources)
set(here ${CMAKE_CURRENT_LIST_DIR})
configure_file(${here}/Makefile.in ${stage}/src/Makefile @ONLY)
configure_file(${here}/DESCRIPTION.in ${stage}/DESCRIPTION @ONLY)
file(COPY ${here}/INDEX ${here}/post_install.m DESTINATION ${stage})
# The licence: the project's own LICENSE, under the name pkg asks for.
configure_file(${SOURCE_DIR}/LICENSE ${stage}/COPYING COPYONLY)
file(GLOB functions ${SOURCE_DIR}/octave/*.m)
file(COPY ${functions} DESTINATION ${stage}/inst)

file(REMOVE ${tarball})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${tarball} ${name}
                WORKING_DIRECTORY ${OUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not make ${tarball}")
endif()
file(REMOVE_RECURSE ${stage})

list(TRANSFORM taken PREPEND ${SOURCE_DIR}/)
list(JOIN taken " \\\n  " depends)
file(WRITE ${OUT_DIR}/package.d "${tarball}: \\\n  ${depends}\n")
