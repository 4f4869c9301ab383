# SPDX-License-Identifier: MIT
# The delivery suites: the installed tree, the Debian packages, the Octave
# package, the manual page and completion, and runs side by side. Each runs
# in a folder of its own under build/tests/delivery. Listed from
# tests/CMakeLists.txt, which the top CMakeLists.txt reads after the install
# and package rules.
set(delivery_suite ${CMAKE_CURRENT_LIST_DIR})
set(delivery_dir ${CMAKE_BINARY_DIR}/tests/delivery)
set(built_products $<TARGET_EXISTS:vornalek_octave_module> $<TARGET_EXISTS:vornalek_win32>
                   $<TARGET_EXISTS:vornalek_win64>)

add_test(NAME delivery.install_relocated
         COMMAND bash ${delivery_suite}/install_test.sh ${CMAKE_BINARY_DIR}
                 ${delivery_dir}/install ${PROJECT_VERSION} ${built_products}
                 "${VORNALEK_OCTAVE_INTERPRETER}")
add_test(NAME delivery.deb_package
         COMMAND bash ${delivery_suite}/deb_test.sh ${CMAKE_BINARY_DIR}
                 ${delivery_dir}/deb ${VORNALEK_DEB_VERSION} ${built_products}
                 ${CMAKE_SOURCE_DIR}/LICENSE $<TARGET_EXISTS:vornalek_xcos_host>)
set_tests_properties(delivery.install_relocated delivery.deb_package PROPERTIES
                     LABELS delivery)

add_test(NAME delivery.man_page_and_completion
         COMMAND bash ${delivery_suite}/man_page_test.sh $<TARGET_FILE:vornalek-sim>
                 ${CMAKE_BINARY_DIR}/vornalek-sim.1 ${CMAKE_SOURCE_DIR}/packaging/vornalek-sim.bash
                 ${delivery_dir}/man_page)
set_tests_properties(delivery.man_page_and_completion PROPERTIES LABELS delivery)

add_test(NAME delivery.parallel_sweep
         COMMAND bash ${delivery_suite}/sweep_test.sh $<TARGET_FILE:vornalek-sim>
                 ${delivery_dir}/sweep)
set_tests_properties(delivery.parallel_sweep PROPERTIES LABELS delivery)

if(TARGET vornalek_octave_package)
  add_test(NAME delivery.octave_package
           COMMAND bash ${delivery_suite}/octave_package_test.sh ${VORNALEK_OCTAVE_INTERPRETER}
                   ${VORNALEK_OCTAVE_PACKAGE} $<TARGET_FILE:vornalek-sim>
                   ${delivery_dir}/octave_package ${CMAKE_SOURCE_DIR}/LICENSE)
  set_tests_properties(delivery.octave_package PROPERTIES LABELS delivery)
endif()

if(TARGET vornalek_xcos_host)
  add_test(NAME delivery.xcos_install
           COMMAND bash ${delivery_suite}/xcos_install_test.sh ${CMAKE_BINARY_DIR}
                   ${delivery_dir}/xcos_install ${VORNALEK_SCILAB_CLI})
  set_tests_properties(delivery.xcos_install PROPERTIES LABELS delivery)
endif()
