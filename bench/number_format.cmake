velmo_add_bench(bench_number_format SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/NumberFormatBench.cpp LIBS runtime)
