# Records a run at uneven frame times (--record-input), replays the recording (--replay) and
# checks that both end on the same state line, and that a run without the input ends elsewhere.
#
#   cmake -DGAME=<groundbreak> -DDATA=<folder> -DARGS="--level 3" -DSCRIPT=<input script> -DSECONDS=25
#         -P ReplayRun.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}/recorded" "${DATA}/replayed" "${DATA}/idle")
set(recording "${DATA}/run.rec")

# Runs the game with the given arguments on its own data folder; sets `${out_var}` to the state line.
function(run_state out_var data)
  execute_process(
    COMMAND "${GAME}" ${args} --headless --data-dir "${data}" ${ARGN}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "exit code ${code}:\n${out}\n${err}")
  endif()
  if(NOT out MATCHES "state: ([0-9a-f]+)\n$")
    message(FATAL_ERROR "the run did not end on a state line:\n${out}")
  endif()
  set(state "${CMAKE_MATCH_1}")
  string(REGEX MATCH "headless: [0-9]+ frames" frames "${out}")
  set(${out_var} "${state} (${frames})" PARENT_SCOPE)
endfunction()

set(uneven --seconds ${SECONDS} --frame-jitter 0.01 --seed 3)
run_state(recorded "${DATA}/recorded" ${uneven} --input-script "${SCRIPT}" --record-input "${recording}")
run_state(replayed "${DATA}/replayed" --replay "${recording}")
if(NOT recorded STREQUAL replayed)
  message(FATAL_ERROR "recorded ${recorded}, replayed ${replayed}")
endif()
run_state(idle "${DATA}/idle" ${uneven})
if(idle STREQUAL recorded)
  message(FATAL_ERROR "the run without input ends in the same state ${idle}: the digest misses the scene")
endif()
message(STATUS "state ${recorded}")
