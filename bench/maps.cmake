velmo_add_bench(bench_maps SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MapsBench.cpp LIBS engine test_support_maps)
target_include_directories(bench_maps PRIVATE ${PROJECT_SOURCE_DIR}/tests)
