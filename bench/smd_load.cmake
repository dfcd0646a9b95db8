velmo_add_bench(bench_smd_load SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SmdLoadBench.cpp LIBS toolkit)
# The file writer runs on the C++ heap, without the process pool.
add_executable(smd_load_file_writer ${CMAKE_CURRENT_SOURCE_DIR}/SmdLoadFileWriter.cpp)
velmo_target_flags(smd_load_file_writer)
target_link_libraries(smd_load_file_writer PRIVATE test_support_smd)
add_dependencies(bench_smd_load smd_load_file_writer)
