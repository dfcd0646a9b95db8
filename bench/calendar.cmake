velmo_add_bench(bench_calendar SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CalendarBench.cpp LIBS runtime)
