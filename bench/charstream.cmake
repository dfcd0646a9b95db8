velmo_add_bench(bench_charstream SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CharStreamBench.cpp LIBS runtime)
