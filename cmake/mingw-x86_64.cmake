# SPDX-License-Identifier: MIT
# Toolchain for the 64-bit Windows products: mingw-w64 for x86-64, as
# packaged by Debian (g++-mingw-w64-x86-64-posix); the rest is in
# mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VORNALEK_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
