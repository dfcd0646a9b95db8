velmo_add_bench(bench_name_index SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/NameIndexBench.cpp LIBS engine test_support_names)
target_include_directories(bench_name_index PRIVATE ${PROJECT_SOURCE_DIR}/tests)
