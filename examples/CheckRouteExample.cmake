# Runs the example and checks what a reader of the README is promised: it exits 0, names the
# status, walks start, B, C and destination in that order, and describes the route in English and
# German from the departure to the destination.
execute_process(COMMAND ${EXAMPLE} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "route example exited with ${code}")
endif()
set(expected
    "Status: QUOR_ROUTER_FINISHED_WITH_RESULT\n"
    "Route points:\n[^\n]*  start\n(  [^\n]*\n)*[^\n]*  B\n(  [^\n]*\n)*[^\n]*  C\n(  [^\n]*\n)*[^\n]*  destination\n\nRoute description"
    "Route description \\(en_US\\):\n[^\n]* Departure point\n"
    " You have reached your destination\n\nRoute description \\(de\\)"
    " Sie haben ihr Ziel erreicht\n$")
foreach(pattern ${expected})
    if(NOT out MATCHES "${pattern}")
        message(FATAL_ERROR "route example output lacks ${pattern}")
    endif()
endforeach()
