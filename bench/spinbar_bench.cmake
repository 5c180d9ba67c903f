# A spin bar's value change against a paint that composes everything (spinbar_bench.cpp;
# spinbar_callgrind.sh runs it under callgrind for instruction counts).
if(benchmark_FOUND)
  add_executable(bench_spinbar ${CMAKE_CURRENT_LIST_DIR}/spinbar_bench.cpp)
  target_link_libraries(bench_spinbar PRIVATE dovrane_controls benchmark::benchmark)
else()
  message(STATUS "Google Benchmark not found: bench_spinbar is not built")
endif()
