# SPDX-License-Identifier: MIT
# Run by CPack after it made the Debian packages (CPACK_POST_BUILD_SCRIPTS,
# deb.cmake), on each of them:
# - CPack gives every package with a shared object under /usr/lib a
#   postinst and a postrm that run ldconfig. The libraries sit in the
#   private folder /usr/lib/vornalek, which the loader's cache does not
#   cover and which the programs find through their run paths, so the
#   package is rebuilt without those two scripts; it has no other
#   maintainer scripts.
# - In the Octave package (CPACK_VORNALEK_OCTAVE_PACKAGE), the dependency
#   dpkg-shlibdeps found on the octave package, which holds the libraries
#   the MEX files link, becomes one on the ABI they were built for
#   (CPACK_VORNALEK_OCTAVE_ABI).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  foreach(script postinst postrm)
    if(NOT EXISTS ${tree}/DEBIAN/${script})
      continue()
    endif()
    file(READ ${tree}/DEBIAN/${script} text)
    string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
    if(NOT text STREQUAL "#!/bin/sh set -e if [ \"$1\" = \"configure\" ]; then ldconfig fi "
       AND NOT text STREQUAL "#!/bin/sh set -e if [ \"$1\" = \"remove\" ]; then ldconfig fi ")
      message(FATAL_ERROR "${package}: ${script} does more than run ldconfig: ${text}")
    endif()
    file(REMOVE ${tree}/DEBIAN/${script})
  endforeach()

  file(READ ${tree}/DEBIAN/control control)
  if(CPACK_VORNALEK_OCTAVE_ABI AND control MATCHES "(^|\n)Package: ${CPACK_VORNALEK_OCTAVE_PACKAGE}\n")
    if(NOT control MATCHES "\nDepends: ([^\n]*, )?octave( \\([^)]*\\))?(, [^\n]*)?\n")
      message(FATAL_ERROR "${package}: its Depends names no octave package: ${control}")
    endif()
    string(REGEX REPLACE "(\nDepends: ([^\n]*, )?)octave( \\([^)]*\\))?" "\\1${CPACK_VORNALEK_OCTAVE_ABI}"
                         control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
  endif()

  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
