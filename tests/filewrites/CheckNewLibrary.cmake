# Builds the small program of project/ in a folder of its own and runs the file-write check on
# the objects listed for it: the library of the new folder is refused, the exempt one is not.

cmake_minimum_required(VERSION 3.22)

string(RANDOM LENGTH 8 unique)
set(build ${WORK_DIR}/newlibrary-${unique})

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} -DPROJECT_ROOT=${PROJECT_ROOT}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)

if(result EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
endif()

if(NOT result EQUAL 0)
    file(REMOVE_RECURSE ${build})
    message(FATAL_ERROR "the small program did not build:\n${out}\n${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} -DOBJECTS=${build}/objects.txt
        -P ${PROJECT_ROOT}/cmake/CheckFileWrites.cmake
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
file(READ ${build}/objects.txt listed)
file(REMOVE_RECURSE ${build})

if(result EQUAL 0 OR NOT err MATCHES "Writer\\.cpp\\.o: fopen")
    message(FATAL_ERROR "the new folder's fopen was not refused:\n${err}\nobjects:\n${listed}")
endif()

if(err MATCHES "Exempt" OR NOT listed MATCHES "Main\\.cpp\\.o" OR NOT listed MATCHES "Middle\\.cpp\\.o")
    message(FATAL_ERROR "the objects listed are not the program's less the exempt one:\n${listed}\n${err}")
endif()

message(STATUS "refused:\n${err}")
