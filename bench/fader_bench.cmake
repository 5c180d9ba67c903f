# A fader's value change against a paint that rebuilds all its images (fader_bench.cpp;
# fader_callgrind.sh runs it under callgrind for instruction counts).
if(benchmark_FOUND)
  add_executable(bench_fader ${CMAKE_CURRENT_LIST_DIR}/fader_bench.cpp)
  target_link_libraries(bench_fader PRIVATE dovrane_controls benchmark::benchmark)
else()
  message(STATUS "Google Benchmark not found: bench_fader is not built")
endif()
