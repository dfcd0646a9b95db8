# Whole, as in the library: the theme makes its layers by type name.
velmo_add_bench(bench_street_map SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StreetMapBench.cpp
    LIBS -Wl,--whole-archive $<TARGET_FILE:toolkit> -Wl,--no-whole-archive toolkit test_support_render)
target_include_directories(bench_street_map PRIVATE ${PROJECT_SOURCE_DIR}/tests)
