# SPDX-License-Identifier: MIT
# Sources of the host-neutral engine core, for every host that embeds it
# (our stand-in host here; other hosts build the same lists against their
# own MEX API and supply their own call boundary): the engine itself and
# the host's block records it drives.
set(VORNALEK_ENGINE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/block_instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_flags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_times.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signal_conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signal_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stop_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_rows.cpp)
set(VORNALEK_HOST_RECORD_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../record/host_block.cpp)
