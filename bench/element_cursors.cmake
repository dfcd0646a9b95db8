velmo_add_bench(bench_element_cursors
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ElementCursorBench.cpp
    LIBS engine test_support_tilemaps)
target_include_directories(bench_element_cursors PRIVATE ${PROJECT_SOURCE_DIR}/tests)
