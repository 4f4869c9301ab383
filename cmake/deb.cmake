# SPDX-License-Identifier: MIT
# The Debian package, made by CPack from the install rules (install.cmake):
#   cpack --config <build>/CPackConfig.cmake
# gives vornalek_<version>_amd64.deb, installed under /usr. Its
# dependencies come from dpkg-shlibdeps over every ELF file it holds; it is
# told where the libraries are that the loader alone would not find: the
# package's own host libraries in lib/vornalek and, for the Octave products,
# Octave's libraries in Octave's own folder. Its ELF files are stripped
# (the Windows products too, by win32.cmake's install rule), and it runs no
# ldconfig: the libraries in its private folder are found through the run
# paths (deb_maintainer_scripts.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornalek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "vornalek")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "recording sink block as a MEX module, with a stand-in host and test bench")
set(CPACK_PACKAGE_DESCRIPTION
    "vornalek samples its input port at a fixed period over a time window and writes\n"
    "the samples to a text file when the simulation terminates. The package holds\n"
    "the module, the stand-in host's array and MEX libraries, the test bench\n"
    "vornalek-sim with its manual page and bash completion, and, when they were\n"
    "built, the module for GNU Octave and for 32- and 64-bit Windows.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "vornalek developers <vornalek@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CPACK_PACKAGING_INSTALL_PREFIX}/${VORNALEK_INSTALL_LIBDIR})
if(TARGET vornalek_octave_module)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${VORNALEK_OCTAVE_LINK_DIRS})
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_maintainer_scripts.cmake)
include(CPack)
