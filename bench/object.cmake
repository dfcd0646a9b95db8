velmo_add_bench(bench_object SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ObjectPtrBench.cpp LIBS runtime)
