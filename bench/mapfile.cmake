velmo_add_bench(bench_mapfile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MapFileBench.cpp LIBS toolkit test_support_smd)
target_include_directories(bench_mapfile PRIVATE ${PROJECT_SOURCE_DIR}/tests)
