velmo_add_bench(bench_search_api
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SearchApiBench.cpp
    LIBS capi_whole test_support_tilemaps)
target_include_directories(bench_search_api PRIVATE ${PROJECT_SOURCE_DIR}/tests)
