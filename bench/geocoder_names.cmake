velmo_add_bench(bench_geocoder_names SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GeocoderNamesBench.cpp LIBS engine test_support_town)
target_include_directories(bench_geocoder_names PRIVATE ${PROJECT_SOURCE_DIR}/tests)
