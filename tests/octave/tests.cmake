# The Octave suites: each tests/octave/test_*.m runs in a fresh Octave with
# build/octave on its path, from a scratch folder of its own under
# build/tests/octave. A failing assertion ends Octave with a non-zero status,
# which fails the CTest test.
file(GLOB octave_suites CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_*.m)
foreach(suite IN LISTS octave_suites)
  get_filename_component(suite_name ${suite} NAME_WE)
  set(work_dir ${CMAKE_BINARY_DIR}/tests/octave/${suite_name})
  file(MAKE_DIRECTORY ${work_dir})
  add_test(NAME octave.${suite_name}
           COMMAND ${VORNALEK_OCTAVE_INTERPRETER} --no-gui --norc --quiet --no-window-system
                   --eval "addpath('${CMAKE_BINARY_DIR}/octave', '${CMAKE_CURRENT_LIST_DIR}'); ${suite_name}"
           WORKING_DIRECTORY ${work_dir})
endforeach()

# The same calls in Octave and in our stand-in host's test bench, compared.
if(TARGET vornalek-sim AND TARGET vornalek_module)
  set(work_dir ${CMAKE_BINARY_DIR}/tests/octave/cross_host)
  file(MAKE_DIRECTORY ${work_dir})
  add_test(NAME octave.cross_host
           COMMAND ${VORNALEK_OCTAVE_INTERPRETER} --no-gui --norc --quiet --no-window-system
                   --eval "addpath('${CMAKE_BINARY_DIR}/octave', '${CMAKE_CURRENT_LIST_DIR}'); bench = '$<TARGET_FILE:vornalek-sim>'; cross_host"
           WORKING_DIRECTORY ${work_dir})
endif()
