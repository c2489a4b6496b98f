# cmake -DCASE=<tree|embedding> -DSOURCE_ROOT=<repository> -DGENERATOR=<generator> -DWORK_DIR=<folder>
#       [-DCXX=<compiler>] -P CheckReconfigure.cmake
#
# A configure of a folder that was configured before writes no file that the build reads, unless
# its text changed: else every configure of a built tree (the one that the build runs when a
# CMakeLists changed, the one test.sh runs each time) makes the build redo the steps that read it,
# and print them. Each case works in a folder of its own below WORK_DIR:
#   tree       the project is configured twice, its fuzz targets and tests with it: every file of the
#              build folder but those CMake itself writes each time (Generators.cmake) keeps its
#              time stamp;
#   embedding  the small project of embedding/ embeds two files that its build makes. Configured
#              again after its build, it has nothing left to do; a changed file is embedded anew.
# Both hold under Ninja and Unix Makefiles; under a generator that Generators.cmake does not know,
# they say that they were skipped.

cmake_minimum_required(VERSION 3.22)

if(NOT CASE OR NOT SOURCE_ROOT OR NOT GENERATOR OR NOT WORK_DIR)
    message(FATAL_ERROR "pass -DCASE=<tree|embedding> -DSOURCE_ROOT=<repository> -DGENERATOR=<generator> "
        "-DWORK_DIR=<folder>")
endif()

include("${SOURCE_ROOT}/cmake/Glob.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/Generators.cmake")

reconfigure_cmake_own(cmake_own "${GENERATOR}")

if(NOT cmake_own)
    message("Reconfigure check skipped: the files CMake writes at every configure are not known "
        "for the generator \"${GENERATOR}\"")
    return()
endif()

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

# reconfigure_stamps(<prefix> <folder>): <prefix>_files lists the files below the folder, and
# <prefix>_<file> holds each one's time stamp, to the microsecond.
macro(reconfigure_stamps prefix folder)
    sonder_glob(${prefix}_files "${folder}" * RECURSE RELATIVE)

    foreach(file IN LISTS ${prefix}_files)
        file(TIMESTAMP "${folder}/${file}" ${prefix}_${file} "%s.%f" UTC)
    endforeach()
endmacro()

# reconfigure_restamped(<out> <before> <after> <patterns>...): <out> lists, a line each, the files
# of stamps <before> whose time stamp differs in <after>, but for those whose path matches one of
# the patterns.
function(reconfigure_restamped out before after)
    set(restamped "")

    foreach(file IN LISTS ${before}_files)
        set(skipped FALSE)

        foreach(pattern IN LISTS ARGN)
            if(file MATCHES "${pattern}")
                set(skipped TRUE)
            endif()
        endforeach()

        if(skipped)
            continue()
        endif()

        if(NOT "${${before}_${file}}" STREQUAL "${${after}_${file}}")
            string(APPEND restamped "  ${file}\n")
        endif()
    endforeach()

    set(${out} "${restamped}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "tree")
    set(configure ${CMAKE_COMMAND} -S "${SOURCE_ROOT}" -B "${build}" -G "${GENERATOR}" ${compiler} -DSONDER_FUZZ=ON)
    reconfigure_run(failure ${configure})

    if(NOT failure)
        reconfigure_stamps(before "${build}")
        reconfigure_run(failure ${configure})
    endif()

    if(NOT failure)
        reconfigure_stamps(after "${build}")
        reconfigure_restamped(written before after ${cmake_own})

        if(written)
            set(failure "a second configure of ${build} wrote these files again:\n${written}")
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
    set(build_embedding ${CMAKE_COMMAND} --build "${build}" --target small_data_embedding)
    reconfigure_run(failure ${configure})

    # The drawings are made first, so that only a changed drawing tells whether the embedding
    # depends on each of them (and not a first build that finds none). The first build of the
    # embedding says so as it would say it again at any later build that embedded.
    if(NOT failure)
        reconfigure_run(failure ${CMAKE_COMMAND} --build "${build}" --target small_data_drawings)
    endif()

    if(NOT failure)
        execute_process(COMMAND ${build_embedding} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE result)

        if(NOT result EQUAL 0 OR NOT said MATCHES "Embedding 2 files in small_data")
            set(failure "the first build of ${build} did not embed the drawings (${result}):\n${said}")
        endif()
    endif()

    # Configured again, the built folder has nothing left to do, and no file in it but CMake's own
    # and ninja's record of the steps it ran is written again.
    if(NOT failure)
        reconfigure_stamps(built "${build}")
        reconfigure_run(failure ${configure})
    endif()

    if(NOT failure)
        reconfigure_build_idle(failure "${GENERATOR}" "${build}" small_data_embedding)
    endif()

    if(NOT failure)
        reconfigure_stamps(idle "${build}")
        reconfigure_restamped(made_again built idle ${cmake_own} "^\\.ninja_(log|deps)$")

        if(made_again)
            set(failure "configured again and built, ${build} wrote these files again:\n${made_again}")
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
