velmo_add_bench(bench_width SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/WidthBench.cpp LIBS toolkit)
