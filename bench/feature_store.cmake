velmo_add_bench(bench_feature_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FeatureStoreBench.cpp LIBS toolkit)
