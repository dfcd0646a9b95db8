velmo_add_bench(bench_dereference SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/DereferenceBench.cpp LIBS runtime)
