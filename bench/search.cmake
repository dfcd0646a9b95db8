velmo_add_bench(bench_search
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SearchBench.cpp
    LIBS engine test_support_tilemaps)
target_include_directories(bench_search PRIVATE ${PROJECT_SOURCE_DIR}/tests)
