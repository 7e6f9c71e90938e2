# Runs the game with --autopilot as a process on a fresh data folder and checks what it
# says, how it exits and what the analytics sink received.
#
#   cmake -DGAME=<groundbreak> -DDATA=<folder> -DARGS="--level 2" -DLINE=<regex> -DCODE=0
#         [-DANALYTICS=<text>] -P AutopilotRun.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${GAME}" ${args} --autopilot --headless --data-dir "${DATA}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE code)
string(REGEX MATCHALL "autopilot: [^\n]*" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one autopilot line, got ${count}:\n${out}\n${err}")
endif()
if(NOT lines MATCHES "^${LINE}$")
  message(FATAL_ERROR "unexpected line '${lines}', wanted '${LINE}'")
endif()
if(NOT code EQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, wanted ${CODE}")
endif()
if(err MATCHES "[Ww]arn|[Ee]rror")
  message(FATAL_ERROR "the run complained:\n${err}")
endif()
if(DEFINED ANALYTICS)
  file(READ "${DATA}/analytics.jsonl" sink)
  if(NOT sink MATCHES "${ANALYTICS}")
    message(FATAL_ERROR "analytics.jsonl lacks '${ANALYTICS}':\n${sink}")
  endif()
endif()
message(STATUS "${lines}")
