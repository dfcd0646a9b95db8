velmo_add_bench(bench_hashtable SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/HashtableBench.cpp LIBS runtime)
