velmo_add_bench(bench_fill_style SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FillStyleBench.cpp LIBS toolkit)
