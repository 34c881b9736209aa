# Runs the benchmark on a file its size gate refuses (one measure of 201 words, made by the
# benchmark itself) and checks that it says why on stderr, prints no result and fails.
set(input "${BENCH_WORK_DIR}/refused.musicxml")
execute_process(COMMAND "${BENCH_BINARY}" --generate-directions "${input}" 1 201 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kolvarine-bench could not generate ${input} (${result})")
endif()
execute_process(COMMAND "${BENCH_BINARY}" "${input}" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "kolvarine-bench did not refuse the file (${result}): ${output}${errors}")
endif()
if(NOT errors MATCHES "more than 200 directions")
  message(FATAL_ERROR "kolvarine-bench gave no refusal on stderr: ${errors}")
endif()
if(NOT output STREQUAL "")
  message(FATAL_ERROR "kolvarine-bench printed a result for a refused file: ${output}")
endif()
