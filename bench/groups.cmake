velmo_add_bench(bench_groups SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GroupsBench.cpp LIBS engine)
