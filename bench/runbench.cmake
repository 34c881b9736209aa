# Runs the benchmark once on a fixture and checks that it prints one valid JSON line with
# every stage's time.
execute_process(COMMAND "${BENCH_BINARY}" "${BENCH_INPUT}" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kolvarine-bench failed (${result}): ${errors}")
endif()
string(STRIP "${output}" line)
foreach(key read_ms naming_ms regenerate_ms regenerate_change_ms pdf_ms export_pdf_ms svg_ms export_svg_ms wall_ms
            read_cpu_ms export_pdf_cpu_ms wall_cpu_ms peak_memory_kb pages)
  string(JSON value ERROR_VARIABLE json_error GET "${line}" ${key})
  if(json_error)
    message(FATAL_ERROR "benchmark output lacks ${key}: ${line}")
  endif()
endforeach()
message(STATUS "${line}")
