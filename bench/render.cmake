velmo_add_bench(bench_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RenderBench.cpp LIBS toolkit)
