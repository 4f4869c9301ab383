# SPDX-License-Identifier: MIT
# Runs the command given after "--" and checks what its user sees: the exit
# status and, when given, standard output and standard error byte for byte.
#   cmake [-DEXIT=<status>] [-DSTDOUT=<file>] [-DSTDERR=<file>] [-DCRLF=ON]
#         [-DWORKDIR=<dir>] [-DABSENT=<name>] -P run_expect.cmake -- <command> [args...]
# STDOUT and STDERR name files of the expected text, with LF line ends.
# ABSENT names a file of WORKDIR that must not exist after the run.
# With CRLF=ON the command writes Windows text streams: every line of its
# output must end in CR LF, and the text is compared after CR LF -> LF.
# The outputs are kept beside WORKDIR's other files when a check fails.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/text_files.cmake)

if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
if(NOT DEFINED WORKDIR)
  set(WORKDIR .)
endif()
file(MAKE_DIRECTORY ${WORKDIR})
if(DEFINED ABSENT)
  file(REMOVE ${WORKDIR}/${ABSENT})
endif()

set(command)
set(after_dashes OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_dashes)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes ON)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "run_expect: no command after --")
endif()

# Raw bytes go to files: execute_process's variables would drop the CR of
# every CR LF.
string(RANDOM LENGTH 12 run_id)
get_filename_component(out_file ${WORKDIR}/run-${run_id}.stdout ABSOLUTE)
get_filename_component(err_file ${WORKDIR}/run-${run_id}.stderr ABSOLUTE)
execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE status OUTPUT_FILE ${out_file} ERROR_FILE ${err_file})

set(failures)
if(NOT status STREQUAL "${EXIT}")
  string(APPEND failures "exit status ${status}, expected ${EXIT}\n")
endif()

# check(<expected file> <actual file>)
function(check expected_file actual_file)
  if(CRLF)
    vornalek_compare_text(${expected_file} ${actual_file} failures)
  else()
    file(READ ${expected_file} expected HEX)
    file(READ ${actual_file} actual HEX)
    if(NOT actual STREQUAL expected)
      string(APPEND failures "${actual_file} differs from ${expected_file}\n")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

if(DEFINED STDOUT)
  check(${STDOUT} ${out_file})
endif()
if(DEFINED STDERR)
  check(${STDERR} ${err_file})
endif()
if(DEFINED ABSENT AND EXISTS ${WORKDIR}/${ABSENT})
  string(APPEND failures "${ABSENT} exists after the run\n")
endif()

if(failures)
  file(READ ${out_file} out)
  file(READ ${err_file} err)
  message(FATAL_ERROR "${command}\n${failures}stdout:\n${out}\nstderr:\n${err}")
endif()
file(REMOVE ${out_file} ${err_file})
