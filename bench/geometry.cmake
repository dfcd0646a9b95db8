velmo_add_bench(bench_geometry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GeometryBench.cpp LIBS toolkit)
