# SPDX-License-Identifier: MIT
# Toolchain for the 32-bit Windows products: mingw-w64 for i686, as packaged
# by Debian (g++-mingw-w64-i686); the rest is in mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VORNALEK_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
