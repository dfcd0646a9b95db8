velmo_add_bench(bench_default_strategy SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/DefaultStrategyBench.cpp LIBS engine test_support_town)
target_include_directories(bench_default_strategy PRIVATE ${PROJECT_SOURCE_DIR}/tests)
