# SPDX-License-Identifier: MIT
# The Debian packages, made by CPack from the install rules (install.cmake),
# one for each of their components:
#   cpack --config <build>/CPackConfig.cmake
# gives, installed under /usr,
#   vornalek_<version>-<revision>_amd64.deb         the bench, module and host libraries
#   octave-vornalek_<version>-<revision>_amd64.deb  the Octave functions, when built
#   scilab-vornalek_<version>-<revision>_amd64.deb  the Xcos toolbox, when built
#   vornalek-windows_<version>-<revision>_all.deb   the Windows products, when built
# Their dependencies come from dpkg-shlibdeps over every ELF file they
# hold; it is told where the libraries are that the loader alone would not
# find: the host libraries in lib/vornalek and Octave's libraries in
# Octave's own folder. The Octave package's MEX files work with the Octave
# whose interface they were built against, so its dependency on the octave
# package becomes one on the ABI that package provides (octave-abi-NN, read
# from the installed octave package here). The ELF files are stripped (the
# Windows products too, by win32.cmake's install rule). After CPack,
# deb_maintainer_scripts.cmake drops the ldconfig scripts and puts in the
# Octave ABI.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornalek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "vornalek")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${VORNALEK_INSTALL_COMPONENTS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VORNALEK_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_SOURCE vornalek)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORNALEK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CPACK_PACKAGING_INSTALL_PREFIX}/${VORNALEK_INSTALL_LIBDIR})
set(CPACK_STRIP_FILES ON)

# vornalek_package_description(COMPONENT SYNOPSIS LINE...): the package's
# description, its synopsis first (no semicolons: CPack takes them for list
# separators).
function(vornalek_package_description component)
  string(TOUPPER ${component} name)
  list(JOIN ARGN "\n" text)
  set(CPACK_DEBIAN_${name}_DESCRIPTION "${text}" PARENT_SCOPE)
endfunction()

set(CPACK_DEBIAN_BENCH_PACKAGE_NAME ${VORNALEK_PACKAGE_bench})
set(CPACK_DEBIAN_BENCH_PACKAGE_RECOMMENDS "gnuplot-nox, bash-completion")
vornalek_package_description(bench
  "recording sink block as a MEX module, with a stand-in host and test bench"
  "vornalek samples its input port at a fixed period over a time window and"
  "writes the samples to a text file when the simulation terminates."
  "This package holds the module, the stand-in host's array and MEX libraries,"
  "and the test bench vornalek-sim with its manual page and bash completion."
  "Its run --plot draws a data file with gnuplot.")

if(octave IN_LIST VORNALEK_INSTALL_COMPONENTS)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${VORNALEK_OCTAVE_LINK_DIRS})
  set(CPACK_DEBIAN_OCTAVE_PACKAGE_NAME ${VORNALEK_PACKAGE_octave})
  set(CPACK_DEBIAN_OCTAVE_PACKAGE_RECOMMENDS gnuplot-nox)
  vornalek_package_description(octave
    "vornalek recording sink block for GNU Octave"
    "vornalek samples its input port at a fixed period over a time window and"
    "writes the samples to a text file when the simulation terminates."
    "This package holds the block as a MEX file for GNU Octave, with the"
    "functions vornalek, vornalek_sim (a whole simulation), vornalek_read (a"
    "data file read back as a matrix), vornalek_plot (a picture of a data"
    "file, drawn with gnuplot) and vornalek_demo, in"
    "/usr/lib/vornalek/octave (addpath it in Octave).")
  # The ABI the installed Octave provides, the one the MEX files are built for.
  execute_process(COMMAND dpkg-query -W "-f=\${Provides}" octave
                  OUTPUT_VARIABLE provides ERROR_QUIET RESULT_VARIABLE status)
  string(REGEX MATCH "octave-abi-[0-9]+" CPACK_VORNALEK_OCTAVE_ABI "${provides}")
  if(status EQUAL 0 AND CPACK_VORNALEK_OCTAVE_ABI)
    message(STATUS "Octave package: depends on ${CPACK_VORNALEK_OCTAVE_ABI}")
    set(CPACK_VORNALEK_OCTAVE_PACKAGE ${VORNALEK_PACKAGE_octave})
  else()
    message(STATUS "Octave package: depends on the octave package, which names no "
                   "octave-abi-NN (dpkg-query -W -f='\${Provides}' octave: '${provides}')")
  endif()
endif()

if(xcos IN_LIST VORNALEK_INSTALL_COMPONENTS)
  # Scilab's libraries live in /usr/lib/scilab, where the loader alone
  # would not look.
  get_filename_component(scilab_libdir ${VORNALEK_SCILAB_CLI_LIBRARY} DIRECTORY)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${scilab_libdir})
  set(CPACK_DEBIAN_XCOS_PACKAGE_NAME ${VORNALEK_PACKAGE_xcos})
  set(CPACK_DEBIAN_XCOS_PACKAGE_DEPENDS "scilab-cli, scilab-full-bin")
  vornalek_package_description(xcos
    "vornalek recording sink block for Scilab's Xcos"
    "vornalek samples its input port at a fixed period over a time window and"
    "writes the samples to a text file when the simulation terminates."
    "This package holds the block VORNALEK for Xcos diagrams: the module, on"
    "Scilab's own MEX API, its computational function, the interfacing"
    "functions, a help page and a first diagram, in /usr/lib/vornalek/xcos"
    "(exec its loader.sce in Scilab).")
endif()

if(windows IN_LIST VORNALEK_INSTALL_COMPONENTS)
  set(CPACK_DEBIAN_WINDOWS_PACKAGE_NAME ${VORNALEK_PACKAGE_windows})
  set(CPACK_DEBIAN_WINDOWS_PACKAGE_ARCHITECTURE all)
  set(CPACK_DEBIAN_WINDOWS_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_WINDOWS_PACKAGE_SUGGESTS wine)
  vornalek_package_description(windows
    "vornalek recording sink block for Windows, as data"
    "vornalek samples its input port at a fixed period over a time window and"
    "writes the samples to a text file when the simulation terminates."
    "This package holds the block for 32- and 64-bit Windows, vornalek.mexw32"
    "and vornalek.mexw64, each with the stand-in host's libmx.dll and"
    "libmex.dll and the test bench vornalek-sim.exe, in /usr/share/vornalek/win32"
    "and win64: files to copy to a Windows machine or to run under wine.")
endif()

set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_maintainer_scripts.cmake)
include(CPack)
