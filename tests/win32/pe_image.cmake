# SPDX-License-Identifier: MIT
# vornalek_read_pe(<file> <objdump> <prefix>): reads the headers, the export
# table and the import tables of a PE image with `objdump -f -p` and sets,
# in the caller's scope:
#   <prefix>_FORMAT           object format, e.g. pei-i386
#   <prefix>_ARCH             architecture, e.g. i386
#   <prefix>_MAGIC            PE32 or PE32+
#   <prefix>_CHARACTERISTICS  the header's flags as objdump names them
#   <prefix>_EXPORTS          the names of the export table
#   <prefix>_DLLS             the DLLs imported from, as named in the image
#   <prefix>_IMPORTS_<dll>    the names imported from <dll> (name as in _DLLS)
function(vornalek_read_pe file objdump prefix)
  execute_process(COMMAND ${objdump} -f -p ${file}
                  RESULT_VARIABLE status OUTPUT_VARIABLE dump ERROR_VARIABLE dump_err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${objdump} -f -p ${file} failed: ${dump_err}")
  endif()
  # One list element per line; no ; or brackets to upset the list.
  string(REPLACE ";" "," dump "${dump}")
  string(REPLACE "[" "<" dump "${dump}")
  string(REPLACE "]" ">" dump "${dump}")
  string(REPLACE "\n" ";" lines "${dump}")

  set(format "")
  set(arch "")
  set(magic "")
  set(characteristics)
  set(exports)
  set(dlls)
  set(section "")
  set(dll "")
  foreach(line IN LISTS lines)
    if(line MATCHES "file format ([^ \t]+)$")
      set(format ${CMAKE_MATCH_1})
    elseif(line MATCHES "^architecture: ([^,]+),")
      set(arch ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Magic[ \t]+[0-9a-f]+[ \t]+\\((PE32\\+?)\\)")
      set(magic ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Characteristics ")
      set(section characteristics)
    elseif(line MATCHES "^<Ordinal/Name Pointer> Table")
      set(section exports)
    elseif(line MATCHES "^The Import Tables")
      set(section imports)
    elseif(line MATCHES "^[ \t]*$")
      if(section STREQUAL "characteristics" OR section STREQUAL "exports")
        set(section "")
      endif()
    elseif(section STREQUAL "characteristics" AND line MATCHES "^\t(.+)$")
      list(APPEND characteristics "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "exports" AND line MATCHES "^\t< *[0-9]+> (.+)$")
      list(APPEND exports "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "imports" AND line MATCHES "^\tDLL Name: (.+)$")
      set(dll "${CMAKE_MATCH_1}")
      list(APPEND dlls "${dll}")
      set(imports_${dll})
    elseif(section STREQUAL "imports" AND dll AND line MATCHES "^\t[0-9a-f]+\t +[0-9]+  (.+)$")
      list(APPEND imports_${dll} "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(The Export Tables|PE File Base Relocations|There is)")
      set(section "")
    endif()
  endforeach()

  set(${prefix}_FORMAT "${format}" PARENT_SCOPE)
  set(${prefix}_ARCH "${arch}" PARENT_SCOPE)
  set(${prefix}_MAGIC "${magic}" PARENT_SCOPE)
  set(${prefix}_CHARACTERISTICS "${characteristics}" PARENT_SCOPE)
  set(${prefix}_EXPORTS "${exports}" PARENT_SCOPE)
  set(${prefix}_DLLS "${dlls}" PARENT_SCOPE)
  foreach(d IN LISTS dlls)
    set(${prefix}_IMPORTS_${d} "${imports_${d}}" PARENT_SCOPE)
  endforeach()
endfunction()
