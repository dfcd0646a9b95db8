velmo_add_bench(bench_tiles
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TileDecodeBench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/PlainTileDecoder.cpp
    LIBS engine test_support_tilemaps)
target_include_directories(bench_tiles PRIVATE ${PROJECT_SOURCE_DIR}/tests)
