velmo_add_bench(bench_svg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SvgBench.cpp LIBS toolkit)
# The in-memory locator of the tests.
target_include_directories(bench_svg PRIVATE ${PROJECT_SOURCE_DIR}/tests)
