velmo_add_bench(bench_terrain SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TerrainBench.cpp LIBS toolkit)
target_include_directories(bench_terrain PRIVATE ${PROJECT_SOURCE_DIR}/tests)
