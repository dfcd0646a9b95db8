# Runs at install time, with SOURCE_DIR, BINARY_DIR, CXX and VERSION set: installs the host headers of
# cmake/HostHeaders.cpp with the project headers they include (found by the compiler, so the set
# follows the code) under include/velmosdkqt, and writes velmosdkqt.pc for the prefix installed to.
set(prefix "${CMAKE_INSTALL_PREFIX}")
execute_process(COMMAND ${CXX} -std=c++20 -MM -I${SOURCE_DIR} -I${SOURCE_DIR}/runtime/tolv-base/include
                        -I${SOURCE_DIR}/capi/include ${SOURCE_DIR}/cmake/HostHeaders.cpp
    RESULT_VARIABLE code OUTPUT_VARIABLE deps ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cannot list the host headers: ${err}")
endif()
string(REPLACE "\\\n" " " deps "${deps}")
string(REGEX REPLACE "^[^:]*:" "" deps "${deps}")
separate_arguments(deps UNIX_COMMAND "${deps}")
foreach(header ${deps})
    file(REAL_PATH "${header}" header BASE_DIRECTORY "${SOURCE_DIR}")
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${header}")
    if(relative MATCHES "^\\.\\./" OR NOT relative MATCHES "\\.h$")
        continue()
    endif()
    # The runtime's headers are included by their own root.
    string(REGEX REPLACE "^runtime/tolv-base/include/" "" relative "${relative}")
    get_filename_component(folder "${relative}" DIRECTORY)
    file(INSTALL "${header}" DESTINATION "${prefix}/include/velmosdkqt/${folder}")
endforeach()

set(pc "${BINARY_DIR}/velmosdkqt.pc")
file(WRITE "${pc}" "prefix=${prefix}
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: velmosdkqt
Description: Map and navigation library: the QUOR_ C interface and its C++ host entries
Version: ${VERSION}
Libs: -L\${libdir} -lvelmosdkqt
Cflags: -I\${includedir} -I\${includedir}/velmosdkqt
")
file(INSTALL "${pc}" DESTINATION "${prefix}/lib/pkgconfig")
