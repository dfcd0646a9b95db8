velmo_add_bench(bench_engine_foundations SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/EngineFoundationsBench.cpp LIBS engine)
