# SPDX-License-Identifier: MIT
# The Windows products run from their folder alone: each is an image of the
# expected format (PE32 for Intel 80386, PE32+ for x86-64) that imports only
# from our libmx.dll and libmex.dll and from DLLs that Windows itself
# provides (those found in the system folder of the wine prefix), never from
# a runtime DLL of the compiler.
#   cmake -DDIR=<products folder> -DMODULE=<vornalek.mexw32|64> -DFORMAT=<pei-i386|pei-x86-64>
#         -DMAGIC=<PE32|PE32+> -DSYSTEM_DIR=<windows/system32> -DOBJDUMP=<objdump>
#         -P runtime_dlls_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/pe_image.cmake)

set(failures)
foreach(product ${MODULE} libmx.dll libmex.dll vornalek-sim.exe)
  if(NOT EXISTS ${DIR}/${product})
    string(APPEND failures "${product}: missing\n")
    continue()
  endif()
  vornalek_read_pe(${DIR}/${product} ${OBJDUMP} pe)
  if(NOT pe_FORMAT STREQUAL FORMAT OR NOT pe_MAGIC STREQUAL MAGIC)
    string(APPEND failures "${product}: ${pe_FORMAT} ${pe_MAGIC}, expected ${FORMAT} ${MAGIC}\n")
  endif()
  foreach(dll IN LISTS pe_DLLS)
    string(TOLOWER "${dll}" name)
    if(name MATCHES "^(libgcc|libstdc|libwinpthread)")
      string(APPEND failures "${product}: imports the compiler's runtime ${dll}\n")
    elseif(NOT name MATCHES "^lib(mx|mex)\\.dll$" AND NOT EXISTS ${SYSTEM_DIR}/${name})
      string(APPEND failures "${product}: imports ${dll}, neither ours nor the system's\n")
    endif()
  endforeach()
  message(STATUS "${product}: imports ${pe_DLLS}")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
