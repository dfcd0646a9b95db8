# Whole, as in the library: the theme makes its layers by type name.
velmo_add_bench(bench_map_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MapFrameBench.cpp
    LIBS -Wl,--whole-archive $<TARGET_FILE:toolkit> -Wl,--no-whole-archive toolkit test_support_smd)
target_include_directories(bench_map_frame PRIVATE ${PROJECT_SOURCE_DIR}/tests)
