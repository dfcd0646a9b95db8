# The reference calls PROJ directly, being outside the library.
velmo_add_bench(bench_projection SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PointConverterBench.cpp LIBS engine PkgConfig::PROJ)
