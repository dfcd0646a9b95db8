velmo_add_bench(bench_router SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RouterBench.cpp LIBS engine test_support_roads)
target_include_directories(bench_router PRIVATE ${PROJECT_SOURCE_DIR}/tests)
