velmo_add_bench(bench_fifo SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FifoBench.cpp LIBS toolkit)
