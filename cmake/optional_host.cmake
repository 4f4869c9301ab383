# SPDX-License-Identifier: MIT
# The switch of a host that the build makes when its tools are found
# (Octave, Xcos): OFF, AUTO or ON. Macros, not functions, so that their
# return() leaves the host's own CMake file, which includes this one.
#
#   vornalek_host_off(SWITCH LABEL)
#       stops the host's file when SWITCH is OFF, saying so.
#   vornalek_host_missing(SWITCH LABEL PACKAGES WHAT)
#       stops the host's file because WHAT; loudly (a failed configure that
#       names the Debian PACKAGES) when SWITCH is ON.

macro(vornalek_host_off switch label)
  if(${switch} STREQUAL "OFF")
    message(STATUS "${label}: off (${switch} is OFF)")
    return()
  endif()
endmacro()

macro(vornalek_host_missing switch label packages what)
  if(${switch} STREQUAL "ON")
    message(FATAL_ERROR "${switch} is ON but ${what} (install Debian's ${packages})")
  endif()
  message(STATUS "${label}: off (${what})")
  return()
endmacro()
