velmo_add_bench(bench_names SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/NameFoldingBench.cpp LIBS engine)
