velmo_add_bench(bench_labeling SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/LabelingBench.cpp LIBS toolkit)
