velmo_add_bench(bench_date_format SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/DateFormatBench.cpp LIBS runtime)
