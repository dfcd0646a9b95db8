velmo_add_bench(bench_tile_walk
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TileWalkBench.cpp
    LIBS engine test_support_maps)
target_include_directories(bench_tile_walk PRIVATE ${PROJECT_SOURCE_DIR}/tests)
