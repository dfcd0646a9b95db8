velmo_add_bench(bench_get_style SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GetStyleBench.cpp LIBS toolkit)
