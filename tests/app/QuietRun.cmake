# Runs the game as a process on a fresh data folder and fails on any warning or error it
# prints, or a non-zero exit.
#
#   cmake -DGAME=<groundbreak> -DDATA=<folder> -DARGS="--level 3 --headless --frames 240" -P QuietRun.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${GAME}" ${args} --data-dir "${DATA}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}:\n${out}\n${err}")
endif()
if("${out}${err}" MATCHES "\\[(warning|error)\\][^\n]*")
  message(FATAL_ERROR "the run complained: ${CMAKE_MATCH_0}")
endif()
