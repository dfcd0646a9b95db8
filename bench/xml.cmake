find_package(EXPAT REQUIRED)
velmo_add_bench(bench_xml SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/XmlParserBench.cpp LIBS xml EXPAT::EXPAT)
