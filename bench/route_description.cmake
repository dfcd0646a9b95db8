velmo_add_bench(bench_route_description SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RouteDescriptionBench.cpp
    LIBS engine test_support_roads)
target_include_directories(bench_route_description PRIVATE ${PROJECT_SOURCE_DIR}/tests)
