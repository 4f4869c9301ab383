# SPDX-License-Identifier: MIT
# vornalek_compare_text(<linux file> <windows file> <failures var>): the two
# files hold the same text, written through a text stream on Linux and on
# Windows. Appends to <failures var> unless every line of the Windows file
# ends in CR LF and the two hold the same bytes once CR LF is read as LF.
function(vornalek_compare_text linux_file windows_file failures_var)
  set(failures "${${failures_var}}")
  # Work on hex digit pairs, "hh ", so that every byte takes part.
  file(READ ${linux_file} linux_hex HEX)
  file(READ ${windows_file} windows_hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " linux_bytes "${linux_hex}")
  string(REGEX REPLACE "(..)" "\\1 " windows_bytes "${windows_hex}")
  # An LF at the start or after any byte but CR.
  if(windows_bytes MATCHES "(^|[0-9a-f][0-9a-ce-f] |[1-9a-f][0-9a-f] )0a ")
    string(APPEND failures "${windows_file}: a line ends in LF alone, not CR LF\n")
  endif()
  string(REPLACE "0d 0a " "0a " windows_as_linux "${windows_bytes}")
  if(NOT windows_as_linux STREQUAL linux_bytes)
    file(READ ${linux_file} linux_text)
    file(READ ${windows_file} windows_text)
    string(APPEND failures "${windows_file} differs from ${linux_file} beyond line ends.\n"
                           "--- Linux\n${linux_text}--- Windows\n${windows_text}---\n")
  endif()
  set(${failures_var} "${failures}" PARENT_SCOPE)
endfunction()
