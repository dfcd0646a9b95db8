velmo_add_bench(bench_toolkit_util SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ToolkitUtilBench.cpp LIBS toolkit)
velmo_add_bench(bench_configuration SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ConfigurationBench.cpp LIBS toolkit)
