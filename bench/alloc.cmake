velmo_add_bench(bench_alloc SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/AllocatorBench.cpp LIBS base)
