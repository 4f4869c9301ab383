# SPDX-License-Identifier: MIT
# What the toolchains of the Windows products share: mingw-w64 as packaged
# by Debian, for the processor that the including toolchain file names
# (cmake/mingw-i686.cmake, cmake/mingw-x86_64.cmake) in
# CMAKE_SYSTEM_PROCESSOR and VORNALEK_MINGW_TRIPLET.
#
# - Compiler: the posix thread-model variant when present, since its
#   libstdc++ offers std::mutex and std::thread, which the win32 variant of
#   GCC 12 lacks. The native build passes the compiler it found as
#   CMAKE_CXX_COMPILER; otherwise it is looked up here.
# - printf family: mingw-w64's own C99 printf (__USE_MINGW_ANSI_STDIO=1),
#   linked statically from libmingwex, instead of the system msvcrt.dll's.
#   The data file then reads as on Linux: two-digit exponents, inf and nan,
#   %a, %hhd and %lld; msvcrt prints 1e+022, 1.#INF and ignores hh.
# - Floating point: SSE2 arithmetic, so that every double operation rounds
#   once to double as on the other platforms; x87 registers would keep 80-bit
#   intermediates and shift row counts and row indices ([0 1] with 0.4 would
#   give 3 rows instead of 4). x86-64 compilers use SSE2 anyway.
# - Runtime: every product links libgcc, libstdc++ and winpthread
#   statically, so none needs a DLL of the compiler beside it. C++
#   exceptions therefore must not cross a DLL boundary (each DLL has its own
#   unwinder); mexErrMsgTxt crosses with longjmp instead.
set(CMAKE_SYSTEM_NAME Windows)

if(NOT CMAKE_CXX_COMPILER)
  find_program(VORNALEK_MINGW_CXX
               NAMES ${VORNALEK_MINGW_TRIPLET}-g++-posix ${VORNALEK_MINGW_TRIPLET}-g++
               REQUIRED)
  set(CMAKE_CXX_COMPILER ${VORNALEK_MINGW_CXX})
endif()
find_program(CMAKE_RC_COMPILER NAMES ${VORNALEK_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORNALEK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
