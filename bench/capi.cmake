velmo_add_bench(bench_capi SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ApiLockBench.cpp LIBS capi)
