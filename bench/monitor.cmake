velmo_add_bench(bench_monitor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MonitorBench.cpp LIBS runtime)
