velmo_add_bench(bench_fenwo_levels SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FenwoLevelsBench.cpp LIBS engine test_support_town)
