# SPDX-License-Identifier: MIT
# The module file as a user receives it: a DLL of the expected image format
# (PE32 for Intel 80386, PE32+ for x86-64) that exports mexFunction alone
# and imports from the system's DLLs and from libmx.dll and libmex.dll only
# the array and MEX functions it uses.
#   cmake -DMODULE=<vornalek.mexw32|64> -DOBJDUMP=<objdump> -DFORMAT=<pei-i386|pei-x86-64>
#         -DARCH=<i386|i386:x86-64> -DMAGIC=<PE32|PE32+> -P module_image_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/pe_image.cmake)

vornalek_read_pe(${MODULE} ${OBJDUMP} pe)

set(failures)
# expect(<what> <actual> <expected>)
macro(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    string(APPEND failures "${what}: '${actual}', expected '${expected}'\n")
  endif()
endmacro()

expect("object format" "${pe_FORMAT}" "${FORMAT}")
expect("architecture" "${pe_ARCH}" "${ARCH}")
expect("optional header" "${pe_MAGIC}" "${MAGIC}")
if(NOT "DLL" IN_LIST pe_CHARACTERISTICS)
  string(APPEND failures "not a DLL: ${pe_CHARACTERISTICS}\n")
endif()
expect("exports" "${pe_EXPORTS}" "mexFunction")

set(dlls ${pe_DLLS})
list(SORT dlls CASE INSENSITIVE)
expect("imported DLLs" "${dlls}" "KERNEL32.dll;libmex.dll;libmx.dll;msvcrt.dll")

set(mex_functions ${pe_IMPORTS_libmex.dll})
list(SORT mex_functions)
expect("imports from libmex.dll" "${mex_functions}" "mexErrMsgTxt")

set(mx_functions ${pe_IMPORTS_libmx.dll})
list(SORT mx_functions)
set(expected_mx
    mxCalloc mxCreateDoubleMatrix mxGetClassName mxGetData mxGetElementSize mxGetJc mxGetM
    mxGetN mxGetNumberOfElements mxGetPr mxGetString mxIsChar mxIsComplex mxIsDouble mxIsEmpty
    mxIsFinite mxIsNumeric mxIsSparse)
expect("imports from libmx.dll" "${mx_functions}" "${expected_mx}")

if(failures)
  message(FATAL_ERROR "${MODULE}:\n${failures}")
endif()
message(STATUS "${MODULE}: exports ${pe_EXPORTS}; imports ${dlls}")
