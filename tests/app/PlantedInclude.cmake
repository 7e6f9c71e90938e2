# Builds TARGET in the build tree BUILD and expects it to fail on HEADER not being found
# (EXPECT=fail) or to build (EXPECT=pass).
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT STREQUAL "pass")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build:\n${out}${err}")
  endif()
  return()
endif()
if(code EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, but it includes ${HEADER} across an undeclared edge")
endif()
string(FIND "${out}${err}" "${HEADER}: No such file" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TARGET} failed for another reason than ${HEADER}:\n${out}${err}")
endif()
