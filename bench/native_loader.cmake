velmo_add_bench(bench_native_loader
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/NativeLoaderBench.cpp
    LIBS toolkit test_support_tilemaps)
target_include_directories(bench_native_loader PRIVATE ${PROJECT_SOURCE_DIR}/tests)
