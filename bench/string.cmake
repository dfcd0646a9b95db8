velmo_add_bench(bench_string SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StringBench.cpp LIBS runtime)
