# SPDX-License-Identifier: MIT
# Run by CPack after it made the Debian package (CPACK_POST_BUILD_SCRIPTS,
# deb.cmake): CPack gives every package with a shared object under
# /usr/lib a postinst and a postrm that run ldconfig. The package's
# libraries sit in its private folder /usr/lib/vornalek, which the loader's
# cache does not cover and which the programs find through their run
# paths, so the package is rebuilt without those two scripts; it has no
# other maintainer scripts.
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
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
