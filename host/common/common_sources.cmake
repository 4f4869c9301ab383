# SPDX-License-Identifier: MIT
# Sources of the host-side helpers (host/common), for every host that builds
# them: the vornalek_host_common library here, the Octave engine beside it.
set(VORNALEK_HOST_COMMON_SOURCES ${CMAKE_CURRENT_LIST_DIR}/double_text.cpp)
