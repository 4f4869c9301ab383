# SPDX-License-Identifier: MIT
# Install rules: `cmake --install <build> --prefix DIR` gives a tree that
# works from any folder and wherever it is moved (without --prefix it goes
# to /usr/local). The rules fall in three components, one Debian package
# each (deb.cmake):
#   bench    package vornalek: the test bench, the module, the host libraries
#     bin/vornalek-sim
#     lib/vornalek/                          the module and the host libraries
#     share/man/man1/vornalek-sim.1.gz
#     share/bash-completion/completions/vornalek-sim
#     share/doc/vornalek/README.md, docs/*.md, docs/demo.png   (the pages
#                                            it links to, the picture it shows)
#   octave   package octave-vornalek, when the Octave products are built
#     lib/vornalek/octave/                   the MEX files and the functions
#   xcos     package scilab-vornalek, when the Xcos toolbox is built
#     lib/vornalek/xcos/                     the toolbox: loader.sce, lib/,
#                                            macros/, help/, first_diagram.sce
#   windows  package vornalek-windows, when a Windows product is built
#     share/vornalek/win32/, win64/          (win32.cmake)
# and each package's share/doc/<package>/ holds its copyright (machine-
# readable, the MIT licence) and changelog.Debian.gz, and
# share/lintian/overrides/<package> its overrides of lintian's findings.
# Run paths are relative ($ORIGIN), so the tree may be moved; the bench
# finds the module in ../lib/vornalek from its own folder.
set(VORNALEK_INSTALL_LIBDIR lib/vornalek)
set(VORNALEK_PACKAGE_bench vornalek)
set(VORNALEK_PACKAGE_octave octave-vornalek)
set(VORNALEK_PACKAGE_windows vornalek-windows)
set(VORNALEK_PACKAGE_xcos scilab-vornalek)
# The packages' revision and maintainer, as their changelog names them.
set(VORNALEK_DEB_REVISION 1)
set(VORNALEK_DEB_VERSION ${PROJECT_VERSION}-${VORNALEK_DEB_REVISION})
set(VORNALEK_MAINTAINER "vornalek developers <vornalek@example.org>")

set_target_properties(vornalek-sim PROPERTIES INSTALL_RPATH "$ORIGIN/../${VORNALEK_INSTALL_LIBDIR}")
set_target_properties(mx mex vornalek_module PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS vornalek-sim RUNTIME DESTINATION bin COMPONENT bench)
install(TARGETS mx mex LIBRARY DESTINATION ${VORNALEK_INSTALL_LIBDIR} COMPONENT bench)
install(TARGETS vornalek_module LIBRARY DESTINATION ${VORNALEK_INSTALL_LIBDIR} COMPONENT bench)

# The manual page, with the project's version; installed compressed with
# gzip -9n, as Debian's policy has it (no name or time stamp in the file,
# so the same page gives the same bytes). configure_file reruns the
# configure when the page's source changes, and with it the compression.
configure_file(${CMAKE_SOURCE_DIR}/packaging/vornalek-sim.1.in
               ${CMAKE_BINARY_DIR}/vornalek-sim.1 @ONLY)
execute_process(COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/vornalek-sim.1
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/vornalek-sim.1.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/vornalek-sim.1.gz DESTINATION share/man/man1 COMPONENT bench)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vornalek-sim.bash
        DESTINATION share/bash-completion/completions RENAME vornalek-sim COMPONENT bench)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/vornalek COMPONENT bench)
file(GLOB doc_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
install(FILES ${CMAKE_SOURCE_DIR}/docs/demo.png ${doc_pages} DESTINATION share/doc/vornalek/docs
        COMPONENT bench)

# The copyright and the changelog, the same for every package (they come
# from one source); the changelog compressed as the manual page is.
set(doc_dir ${CMAKE_BINARY_DIR}/package-doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${doc_dir}/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9n -c ${doc_dir}/changelog.Debian
                OUTPUT_FILE ${doc_dir}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
# vornalek_install_package_doc(COMPONENT): the copyright and changelog in
# the doc folder of COMPONENT's package.
# With them, the package's overrides of Debian's checker lintian, each with
# its reason (packaging/debian/lintian-overrides).
function(vornalek_install_package_doc component)
  set(package ${VORNALEK_PACKAGE_${component}})
  install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.Debian.gz
          DESTINATION share/doc/${package} COMPONENT ${component})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
          DESTINATION share/lintian/overrides RENAME ${package} COMPONENT ${component})
endfunction()
vornalek_install_package_doc(bench)

set(VORNALEK_INSTALL_COMPONENTS bench)
if(TARGET vornalek_octave_module AND TARGET vornalek_octave_sim)
  set_target_properties(vornalek_octave_module vornalek_octave_sim PROPERTIES INSTALL_RPATH "")
  install(TARGETS vornalek_octave_module vornalek_octave_sim
          LIBRARY DESTINATION ${VORNALEK_INSTALL_LIBDIR}/octave COMPONENT octave)
  file(GLOB octave_functions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/octave/*.m)
  install(FILES ${octave_functions} DESTINATION ${VORNALEK_INSTALL_LIBDIR}/octave COMPONENT octave)
  vornalek_install_package_doc(octave)
  list(APPEND VORNALEK_INSTALL_COMPONENTS octave)
endif()
if(TARGET vornalek_xcos_module AND TARGET vornalek_xcos_host)
  # The toolbox as build/xcos holds it: the loader finds the rest beside it.
  set_target_properties(vornalek_xcos_module vornalek_xcos_host PROPERTIES INSTALL_RPATH "")
  install(TARGETS vornalek_xcos_module vornalek_xcos_host
          LIBRARY DESTINATION ${VORNALEK_INSTALL_LIBDIR}/xcos/lib COMPONENT xcos)
  foreach(file IN LISTS VORNALEK_XCOS_FILES)
    get_filename_component(folder ${file} DIRECTORY)
    install(FILES ${CMAKE_SOURCE_DIR}/xcos/${file}
            DESTINATION ${VORNALEK_INSTALL_LIBDIR}/xcos/${folder} COMPONENT xcos)
  endforeach()
  vornalek_install_package_doc(xcos)
  list(APPEND VORNALEK_INSTALL_COMPONENTS xcos)
endif()
if(TARGET vornalek_win32 OR TARGET vornalek_win64)
  vornalek_install_package_doc(windows)
  list(APPEND VORNALEK_INSTALL_COMPONENTS windows)
endif()
