velmo_add_bench(bench_transform SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TransformBench.cpp LIBS toolkit)
