velmo_add_bench(bench_bidirectional_router SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/BidirectionalRouterBench.cpp
    LIBS engine test_support_roads)
target_include_directories(bench_bidirectional_router PRIVATE ${PROJECT_SOURCE_DIR}/tests)
