velmo_add_bench(bench_geometry_alg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GeometryAlgBench.cpp LIBS toolkit)
# The seeded samples and the Boost.Geometry bridge of the tests.
target_include_directories(bench_geometry_alg PRIVATE ${PROJECT_SOURCE_DIR}/tests)
