velmo_add_bench(bench_smd_names SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SmdNameIndexBench.cpp LIBS toolkit)
# The file writer runs on the C++ heap, without the process pool.
add_executable(smd_names_file_writer ${CMAKE_CURRENT_SOURCE_DIR}/SmdNameFileWriter.cpp)
velmo_target_flags(smd_names_file_writer)
target_link_libraries(smd_names_file_writer PRIVATE test_support_smd)
add_dependencies(bench_smd_names smd_names_file_writer)
