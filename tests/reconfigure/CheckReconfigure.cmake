# cmake -DCASE=<tree|embedding> -DSOURCE_ROOT=<repository> -DGENERATOR=<generator> -DWORK_DIR=<folder>
#       [-DCXX=<compiler>] -P CheckReconfigure.cmake
#
# A configure of a folder that was configured before writes no file that the build reads, unless
# its text changed: else every configure of a built tree (the one that ninja runs when a CMakeLists
# changed, the one test.sh runs each time) makes the build redo the steps that read it, and print
# them. Each case works in a folder of its own below WORK_DIR:
#   tree       the project is configured twice, its fuzz targets and tests with it: every file of the
#              build folder but CMake's own (the cache, the ninja files, the compile database,
#              CMakeFiles/, the install and test scripts) keeps its time stamp;
#   embedding  the small project of embedding/ embeds two files that its build makes. Configured
#              again after its build, it has nothing left to do; a changed file is embedded anew.

cmake_minimum_required(VERSION 3.22)

if(NOT CASE OR NOT SOURCE_ROOT OR NOT GENERATOR OR NOT WORK_DIR)
    message(FATAL_ERROR "pass -DCASE=<tree|embedding> -DSOURCE_ROOT=<repository> -DGENERATOR=<generator> "
        "-DWORK_DIR=<folder>")
endif()

include("${SOURCE_ROOT}/cmake/Glob.cmake")

string(RANDOM LENGTH 8 run)
set(root "${WORK_DIR}/reconfigure-${CASE}-${run}")
set(build "${root}/build")
set(failure "")
set(compiler "")

if(CXX)
    set(compiler "-DCMAKE_CXX_COMPILER=${CXX}")
endif()

# reconfigure_run(<out> <command>...): runs the command; <out> is empty when it succeeded, and
# otherwise says what it printed.
function(reconfigure_run out)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE result)

    if(result EQUAL 0)
        set(${out} "" PARENT_SCOPE)
    else()
        list(JOIN ARGN " " command)
        set(${out} "${command} failed (${result}):\n${said}" PARENT_SCOPE)
    endif()
endfunction()

# reconfigure_stamps(<prefix>): <prefix>_files lists the build folder's files, and
# <prefix>_<file> holds each one's time stamp, to the microsecond.
macro(reconfigure_stamps prefix)
    sonder_glob(${prefix}_files "${build}" * RECURSE RELATIVE)

    foreach(file IN LISTS ${prefix}_files)
        file(TIMESTAMP "${build}/${file}" ${prefix}_${file} "%s.%f" UTC)
    endforeach()
endmacro()

if(CASE STREQUAL "tree")
    set(configure ${CMAKE_COMMAND} -S "${SOURCE_ROOT}" -B "${build}" -G "${GENERATOR}" ${compiler} -DSONDER_FUZZ=ON)
    reconfigure_run(failure ${configure})

    if(NOT failure)
        reconfigure_stamps(before)
        reconfigure_run(failure ${configure})
    endif()

    if(NOT failure)
        reconfigure_stamps(after)
        set(cmake_own "^(CMakeCache\\.txt|build\\.ninja|compile_commands\\.json|CMakeFiles/.*|(.*/)?(cmake_install|CTestTestfile)\\.cmake)$")

        foreach(file IN LISTS before_files)
            if(NOT file MATCHES "${cmake_own}" AND NOT "${before_${file}}" STREQUAL "${after_${file}}")
                string(APPEND failure "  ${file}\n")
            endif()
        endforeach()

        if(failure)
            set(failure "a second configure of ${build} wrote these files again:\n${failure}")
        endif()
    endif()
elseif(CASE STREQUAL "embedding")
    set(drawings "${root}/drawings")
    file(WRITE "${drawings}/first.png" "the first drawing\n")
    file(WRITE "${drawings}/second.png" "the second drawing\n")
    set(configure ${CMAKE_COMMAND} -S "${SOURCE_ROOT}/tests/reconfigure/embedding" -B "${build}" -G "${GENERATOR}"
        ${compiler} "-DPROJECT_ROOT=${SOURCE_ROOT}" "-DDRAWINGS=${drawings}")
    set(embedded "${build}/juce_binarydata_small_data/JuceLibraryCode/BinaryData2.cpp")
    # Only the embedding is built, not the library of its sources: a compile's dependency file
    # names the folder, which ninja reads back in pieces where the name holds an apostrophe (the
    # project's own compiles go through ccache, which names the files relative to the tree).
    set(build_embedding ${CMAKE_COMMAND} --build "${build}" --target juce_binarydata_small_data/JuceLibraryCode/SmallData.h)
    reconfigure_run(failure ${configure})

    if(NOT failure)
        reconfigure_run(failure ${build_embedding})
    endif()

    # Configured again, the built folder has nothing left to do; ninja explains what it redoes. (A
    # dry run cannot tell: the framework's configuration globs, and ninja checks globs at every run.)
    if(NOT failure)
        reconfigure_run(failure ${configure})
    endif()

    if(NOT failure)
        execute_process(COMMAND ${build_embedding} -- -d explain
            OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE result)

        if(NOT result EQUAL 0 OR NOT said MATCHES "no work to do")
            set(failure "configured again after its build, ${build} had work to do:\n${said}")
        endif()
    endif()

    # A drawing whose bytes change is embedded anew, though the list of files stays as it was.
    if(NOT failure)
        file(READ "${embedded}" old_source)
        file(WRITE "${drawings}/second.png" "the second drawing, drawn again\n")
        reconfigure_run(failure ${build_embedding})
    endif()

    if(NOT failure)
        file(READ "${embedded}" new_source)

        if(new_source STREQUAL old_source)
            set(failure "a changed drawing was not embedded anew: ${embedded} stayed as it was")
        endif()
    endif()
else()
    set(failure "no case ${CASE}")
endif()

file(REMOVE_RECURSE "${root}")

if(failure)
    message(FATAL_ERROR "${failure}")
endif()
