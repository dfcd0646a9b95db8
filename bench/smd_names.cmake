velmo_add_bench(bench_smd_names SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SmdNameIndexBench.cpp LIBS toolkit test_support_smd)
target_include_directories(bench_smd_names PRIVATE ${PROJECT_SOURCE_DIR}/tests)
