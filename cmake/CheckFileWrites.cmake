# cmake -DNM=<nm> -DPROGRAM=<description> -P CheckFileWrites.cmake
# cmake -DNM=<nm> -DOBJECTS=<file listing objects> [-DSOURCE_DIR=<folder> -DBINARY_DIR=<folder>]
#       -P CheckFileWrites.cmake
#
# Refuses every use of a way of writing a file past the one checked write (cmake/FileWrites.cmake
# says which and why) in a program's objects and libraries, named by the source and line that
# uses it. PROGRAM is the description cmake/ProgramLink.cmake writes: the program's link line,
# read as the linker reads it (cmake/LinkLine.cmake), less the exempt libraries; its options that
# make one name stand for another are read too. OBJECTS names a file listing objects (';' or new
# lines between them). Prints every such use and fails when there is one.

cmake_minimum_required(VERSION 3.22)

include(${CMAKE_CURRENT_LIST_DIR}/FileWrites.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/LinkLine.cmake)

if(NOT NM OR NOT (OBJECTS OR PROGRAM))
    message(FATAL_ERROR "CheckFileWrites: pass -DNM=<nm> and -DPROGRAM=<description> or -DOBJECTS=<file listing the objects>")
endif()

set(scripts "")
set(aliases "")
set(unread "")

if(PROGRAM)
    include(${PROGRAM})
    file(TIMESTAMP "${PROGRAM_FILE}" linked "%s" UTC)
    file(TIMESTAMP "${LINK_RECORD}" recorded "%s" UTC)

    if(linked GREATER recorded)
        message(FATAL_ERROR "CheckFileWrites: ${PROGRAM_FILE} is newer than ${LINK_RECORD}: its link no longer writes down its command line")
    endif()

    list(GET ROOTS 0 SOURCE_DIR)
    list(GET ROOTS 1 BINARY_DIR)
    sonder_read_link_line(${LINK_RECORD} link ROOTS ${ROOTS} EXEMPT ${EXEMPT})
    set(objects ${link_inputs})
    set(scripts ${link_scripts})
    set(aliases ${link_aliases})
    set(unread ${link_unread})
else()
    file(READ ${OBJECTS} objects)
    string(REPLACE "\n" ";" objects "${objects}")
    list(FILTER objects EXCLUDE REGEX "^[ \t]*$")
endif()

if(NOT objects)
    message(FATAL_ERROR "CheckFileWrites: no objects to read")
endif()

foreach(object IN LISTS objects)
    if(NOT EXISTS ${object})
        message(FATAL_ERROR "CheckFileWrites: ${object} is not built")
    endif()
endforeach()

# One nm for all (it names each object before its symbols when given several), and grep to keep
# only the lines that matter: CMake itself would take a minute over every symbol of every object.
# A shared library's symbols are read from its dynamic table, which stripping leaves.
set(archives_and_objects ${objects})
set(shared ${objects})
list(FILTER archives_and_objects EXCLUDE REGEX "\\.so(\\.[0-9.]+)?$")
list(FILTER shared INCLUDE REGEX "\\.so(\\.[0-9.]+)?$")
set(uses "")
set(count 0)

foreach(kind IN ITEMS archives_and_objects shared)
    if(NOT ${kind})
        continue()
    endif()

    set(dynamic "")

    if(kind STREQUAL "shared")
        set(dynamic -D)
    endif()

    list(GET ${kind} 0 first)
    sonder_refused_uses(found "${first}" ${NM} ${dynamic} -C --undefined-only --format=posix ${${kind}})
    sonder_name_uses("${found}" named NM ${NM} FILES ${${kind}} SOURCE_DIR "${SOURCE_DIR}" BINARY_DIR "${BINARY_DIR}")
    list(TRANSFORM named REPLACE "^[^\t]*\t" "")
    list(APPEND uses ${named})
    math(EXPR count "${count} + ${found_objects}")
endforeach()

# The names a linker script or option makes stand for others, read as the symbols they are.
get_filename_component(tools ${NM} DIRECTORY)
find_program(CXXFILT NAMES c++filt HINTS ${tools})

function(sonder_stand_ins where text)
    string(REGEX MATCHALL "[A-Za-z_.$][A-Za-z0-9_.$@]*" names "${text}")
    list(JOIN names " U\n" listing)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${listing} U" COMMAND ${CXXFILT}
                    COMMAND grep -E "${sonder_refused_symbol}"
        OUTPUT_VARIABLE found RESULTS_VARIABLE results)
    list(GET results 1 demangled)

    if(NOT demangled EQUAL 0)
        message(FATAL_ERROR "CheckFileWrites: ${CXXFILT} failed (${results})")
    endif()

    sonder_split_lines("${found}" lines)

    sonder_open_lines("${lines}" open)

    foreach(line IN LISTS lines)
        if(NOT line IN_LIST open AND line MATCHES "^(.+) U$")
            list(APPEND uses "  ${where}: ${CMAKE_MATCH_1}")
        endif()
    endforeach()

    set(uses "${uses}" PARENT_SCOPE)
endfunction()

foreach(script IN LISTS scripts)
    file(READ ${script} text)
    sonder_relative_path("${script}" where "${SOURCE_DIR}")
    sonder_stand_ins("linker script ${where}" "${text}")
endforeach()

foreach(alias IN LISTS aliases)
    string(REPLACE "\t" ";" fields "${alias}")
    list(GET fields 0 option)
    list(GET fields 1 names)
    sonder_stand_ins("link option ${option}" "${names}")
endforeach()

foreach(option IN LISTS unread)
    list(APPEND uses "  link option ${option}: the linker reads options from a file this check does not read")
endforeach()

set(problems "")

foreach(use IN LISTS uses)
    sonder_line_text("${use}" use)
    string(APPEND problems "${use}\n")
endforeach()

list(LENGTH objects files)
message(STATUS "${count} objects in ${files} files read")

if(problems)
    message(FATAL_ERROR "Files written, deleted or opened to others past the file-access library (fileAccess::replaceFile), or a way around this check:\n${problems}")
endif()

message(STATUS "None writes a file past the one checked write")
