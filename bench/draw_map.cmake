# The examples' Cairo engine on a frame of the converted extract; whole, as in the library: the
# theme makes its layers, loaders and painters by name.
velmo_add_bench(bench_draw_map SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/DrawMapBench.cpp
    LIBS -Wl,--whole-archive $<TARGET_FILE:toolkit> $<TARGET_FILE:capi> -Wl,--no-whole-archive cairo_render)
target_compile_definitions(bench_draw_map PRIVATE VELMO_REAL_MAP="${VELMO_REAL_MAP}" VELMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(bench_draw_map real_map)
