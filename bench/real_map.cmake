velmo_add_bench(bench_real_map SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RealMapBench.cpp
    ${PROJECT_SOURCE_DIR}/tests/realmap/OsmRoads.cpp ${PROJECT_SOURCE_DIR}/tests/realmap/RouteSample.cpp
    LIBS capi_whole osm_conversion test_support_roads)
target_include_directories(bench_real_map PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/realmap)
target_compile_definitions(bench_real_map PRIVATE VELMO_REAL_MAP="${VELMO_REAL_MAP}" VELMO_OSM_EXTRACT="${VELMO_OSM_EXTRACT}")
add_dependencies(bench_real_map real_map)
