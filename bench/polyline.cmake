velmo_add_bench(bench_polyline SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PolylineBench.cpp LIBS toolkit)
# The seeded samples of the tests.
target_include_directories(bench_polyline PRIVATE ${PROJECT_SOURCE_DIR}/tests)
