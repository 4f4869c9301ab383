# SPDX-License-Identifier: MIT
# The Octave package vornalek-<version>.tar.gz, in <build>/octave-package,
# made by the target vornalek_octave_package of the default build when the
# Octave products are built. Octave's `pkg install` builds it: its src/
# holds the sources of vornalek.mex and vornalek_sim.mex (the same lists as
# the targets vornalek_octave_module and vornalek_octave_sim), every header
# of the tree they include, and a Makefile that compiles them with
# `mkoctfile --mex`; inst/ holds the Octave functions; COPYING is LICENSE
# and DESCRIPTION names the licence.
if(NOT TARGET vornalek_octave_module OR NOT TARGET vornalek_octave_sim)
  return()
endif()

# vornalek_octave_package_sources(VAR TARGET): the target's sources, as
# paths relative to the source tree.
function(vornalek_octave_package_sources var target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(relative)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${target_dir})
    file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${source})
    list(APPEND relative ${source})
  endforeach()
  set(${var} ${relative} PARENT_SCOPE)
endfunction()

vornalek_octave_package_sources(module_sources vornalek_octave_module)
vornalek_octave_package_sources(sim_sources vornalek_octave_sim)
string(TIMESTAMP VORNALEK_PACKAGE_DATE "%Y-%m-%d" UTC)

set(package_dir ${CMAKE_BINARY_DIR}/octave-package)
set(VORNALEK_OCTAVE_PACKAGE ${package_dir}/vornalek-${PROJECT_VERSION}.tar.gz)
file(GLOB octave_functions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/octave/*.m)
file(GLOB package_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/octave/*)
file(WRITE ${package_dir}/settings.cmake
     "set(SOURCE_DIR [[${CMAKE_SOURCE_DIR}]])\n"
     "set(OUT_DIR [[${package_dir}]])\n"
     "set(PROJECT_VERSION [[${PROJECT_VERSION}]])\n"
     "set(VORNALEK_PACKAGE_DATE [[${VORNALEK_PACKAGE_DATE}]])\n"
     "set(CXX [[${CMAKE_CXX_COMPILER}]])\n"
     "set(OCTAVE_INCLUDE_DIRS [[${VORNALEK_OCTAVE_INCLUDE_DIRS}]])\n"
     "set(MODULE_SOURCES [[${module_sources}]])\n"
     "set(SIM_SOURCES [[${sim_sources}]])\n")

add_custom_command(
  OUTPUT ${VORNALEK_OCTAVE_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -DSETTINGS=${package_dir}/settings.cmake
          -P ${CMAKE_SOURCE_DIR}/packaging/octave/make_package.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/octave/make_package.cmake ${package_files}
          ${CMAKE_SOURCE_DIR}/LICENSE
          ${octave_functions} ${package_dir}/settings.cmake
  DEPFILE ${package_dir}/package.d
  COMMENT "Octave package vornalek-${PROJECT_VERSION}.tar.gz"
  VERBATIM)
add_custom_target(vornalek_octave_package ALL DEPENDS ${VORNALEK_OCTAVE_PACKAGE})
