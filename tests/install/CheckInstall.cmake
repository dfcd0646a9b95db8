# Installs the build tree into a fresh prefix, builds a C host and the C++ route example of the
# converted extract with nothing but `pkg-config --cflags --libs velmosdkqt` (sources copied out
# of the tree, so no path leads back into it), runs both, checks the soname and the links, then
# uninstalls and checks that nothing is left. The build tree's own install manifest is kept.
# Variables: BUILD_DIR, SOURCE_DIR, WORK_DIR, MAP, CC, CXX.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${ARGN}\nexited with ${code}\n${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(manifest ${BUILD_DIR}/install_manifest.txt)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/src/examples)
if(EXISTS ${manifest})
    file(RENAME ${manifest} ${WORK_DIR}/kept_manifest.txt)
endif()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
file(RENAME ${manifest} ${WORK_DIR}/install_manifest.txt)
if(EXISTS ${WORK_DIR}/kept_manifest.txt)
    file(RENAME ${WORK_DIR}/kept_manifest.txt ${manifest})
endif()

# The library under its version with the soname link and the development link.
run(readelf -d ${prefix}/lib/libvelmosdkqt.so.1.0.0)
if(NOT out MATCHES "Library soname: \\[libvelmosdkqt\\.so\\.1\\]")
    message(FATAL_ERROR "no soname libvelmosdkqt.so.1:\n${out}")
endif()
foreach(link libvelmosdkqt.so libvelmosdkqt.so.1)
    if(NOT IS_SYMLINK ${prefix}/lib/${link})
        message(FATAL_ERROR "${link} is not a link")
    endif()
endforeach()
if(NOT EXISTS ${prefix}/include/velmosdkqt/quor.h)
    message(FATAL_ERROR "velmosdkqt/quor.h is not installed")
endif()

set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/lib/pkgconfig)
run(pkg-config --cflags --libs velmosdkqt)
string(STRIP "${out}" flags)
# The temporary prefix may lie inside the source tree (under the build tree); nothing else may.
string(REPLACE "${prefix}" "" outsidePrefix "${flags}")
string(FIND "${outsidePrefix}" "${SOURCE_DIR}" inTree)
if(NOT inTree EQUAL -1)
    message(FATAL_ERROR "the flags lead into the source tree: ${flags}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
message("pkg-config: ${flags}")

file(COPY ${SOURCE_DIR}/tests/install/host.c DESTINATION ${WORK_DIR}/src)
file(COPY ${SOURCE_DIR}/examples/real_map_example.cpp ${SOURCE_DIR}/examples/RoadProfiles.h
          ${SOURCE_DIR}/examples/ExampleText.h DESTINATION ${WORK_DIR}/src/examples)
run(${CC} -std=c99 -Wall -Werror ${WORK_DIR}/src/host.c ${flags} -o ${WORK_DIR}/host)
run(${CXX} -std=c++20 -O1 -I${WORK_DIR}/src ${WORK_DIR}/src/examples/real_map_example.cpp ${flags}
    -o ${WORK_DIR}/real_map_example)

set(ENV{LD_LIBRARY_PATH} ${prefix}/lib)
run(${WORK_DIR}/host)
message("${out}")
run(${WORK_DIR}/real_map_example ${MAP})
message("${out}")
foreach(expected "By car: QUOR_ROUTER_FINISHED_WITH_RESULT" "On foot: QUOR_ROUTER_FINISHED_WITH_RESULT"
                 "You have reached your destination")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the route example built against the installed tree printed no \"${expected}\"")
    endif()
endforeach()
# It ran on the installed library, not on one of the build tree.
run(ldd ${WORK_DIR}/real_map_example)
if(NOT out MATCHES "${prefix}/lib/libvelmosdkqt\\.so\\.1")
    message(FATAL_ERROR "not linked to the installed library:\n${out}")
endif()

run(${CMAKE_COMMAND} -DMANIFEST=${WORK_DIR}/install_manifest.txt -P ${SOURCE_DIR}/cmake/Uninstall.cmake)
file(GLOB_RECURSE left LIST_DIRECTORIES false ${prefix}/*)
file(GLOB left_folders LIST_DIRECTORIES true ${prefix}/include/*)
if(left OR left_folders)
    message(FATAL_ERROR "uninstall left ${left} ${left_folders}")
endif()
