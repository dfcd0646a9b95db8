velmo_add_bench(bench_geocoder_map_size SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GeocoderMapSizeBench.cpp
    LIBS capi_whole test_support_names test_support_osm)
target_include_directories(bench_geocoder_map_size PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_geocoder_map_size PRIVATE VELMO_REAL_MAP="${VELMO_REAL_MAP}" VELMO_OSM_EXTRACT="${VELMO_OSM_EXTRACT}")
add_dependencies(bench_geocoder_map_size real_map)
