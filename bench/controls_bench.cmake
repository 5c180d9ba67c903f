# The owner-drawn controls' paints: cached against composed, and the 3D label (controls_bench.cpp;
# controls_callgrind.sh runs it under callgrind for instruction counts).
if(benchmark_FOUND)
  add_executable(bench_controls ${CMAKE_CURRENT_LIST_DIR}/controls_bench.cpp)
  target_link_libraries(bench_controls PRIVATE dovrane_controls benchmark::benchmark)
else()
  message(STATUS "Google Benchmark not found: bench_controls is not built")
endif()
