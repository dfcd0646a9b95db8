velmo_add_bench(bench_io SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StreamBench.cpp LIBS runtime)
