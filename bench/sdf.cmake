# JSON is the reference of the configuration parser benchmark only.
find_package(nlohmann_json 3 REQUIRED)
velmo_add_bench(bench_sdf SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SdfParseBench.cpp LIBS sdf nlohmann_json::nlohmann_json)
