# SPDX-License-Identifier: MIT
# Install rules: `cmake --install <build> --prefix DIR` gives a tree that
# works from any folder and wherever it is moved:
#   bin/vornalek-sim                       the test bench
#   lib/vornalek/                          the module and the host libraries
#   share/vornalek/octave/                 the Octave products, when built
#   share/vornalek/win32/, win64/          the Windows products, when built
#   share/doc/vornalek/README.md, docs/demo.png   (the picture it shows)
#   share/man/man1/vornalek-sim.1.gz
#   share/bash-completion/completions/vornalek-sim
# Run paths are relative ($ORIGIN), so the tree may be moved; the bench
# finds the module in ../lib/vornalek from its own folder.
set(VORNALEK_INSTALL_LIBDIR lib/vornalek)

set_target_properties(vornalek-sim PROPERTIES INSTALL_RPATH "$ORIGIN/../${VORNALEK_INSTALL_LIBDIR}")
set_target_properties(mx mex vornalek_module PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS vornalek-sim RUNTIME DESTINATION bin)
install(TARGETS mx mex LIBRARY DESTINATION ${VORNALEK_INSTALL_LIBDIR})
install(TARGETS vornalek_module LIBRARY DESTINATION ${VORNALEK_INSTALL_LIBDIR})

# The manual page, with the project's version; installed compressed with
# gzip -9n, as Debian's policy has it (no name or time stamp in the file,
# so the same page gives the same bytes). configure_file reruns the
# configure when the page's source changes, and with it the compression.
configure_file(${CMAKE_SOURCE_DIR}/packaging/vornalek-sim.1.in
               ${CMAKE_BINARY_DIR}/vornalek-sim.1 @ONLY)
execute_process(COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/vornalek-sim.1
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/vornalek-sim.1.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/vornalek-sim.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vornalek-sim.bash
        DESTINATION share/bash-completion/completions RENAME vornalek-sim)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/vornalek)
install(FILES ${CMAKE_SOURCE_DIR}/docs/demo.png DESTINATION share/doc/vornalek/docs)

if(TARGET vornalek_octave_module AND TARGET vornalek_octave_sim)
  set_target_properties(vornalek_octave_module vornalek_octave_sim PROPERTIES INSTALL_RPATH "")
  install(TARGETS vornalek_octave_module vornalek_octave_sim
          LIBRARY DESTINATION share/vornalek/octave)
  file(GLOB octave_functions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/octave/*.m)
  install(FILES ${octave_functions} DESTINATION share/vornalek/octave)
endif()
