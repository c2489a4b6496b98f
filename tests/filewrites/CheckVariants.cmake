# Runs the file-write check over the variant objects, each a row with what its source's first
# line says of it:
#   // Refused for: <regex>            what the check prints of it matches the expression;
#   // Refused for each: <regex>...    it prints a use of each name (": <regex>"), blank between
#                                      them and continued on lines starting "//   ";
#   // Passes                          nothing of it is printed.
# A second line "// Not naming: <regex>" says what the refusal must not name. Text "\n" in an
# expression stands for the end of a printed line.

cmake_minimum_required(VERSION 3.22)

include(${PROJECT_SOURCE_DIR}/cmake/FileWrites.cmake)

file(READ ${OBJECTS} objects)
string(REPLACE "\n" ";" objects "${objects}")
list(FILTER objects EXCLUDE REGEX "^[ \t]*$")

if(NOT objects)
    message(FATAL_ERROR "no variant objects listed in ${OBJECTS}")
endif()

# One nm for all the rows, as for the program; nm -l then reads only the rows refused.
list(GET objects 0 first)
sonder_refused_uses(found "${first}" ${NM} -C --undefined-only --format=posix ${objects})
sonder_name_uses("${found}" named NM ${NM} FILES ${objects}
    SOURCE_DIR "${PROJECT_SOURCE_DIR}" BINARY_DIR "${PROJECT_BINARY_DIR}")

set(failures "")

foreach(object IN LISTS objects)
    # CMake names an object after its source's path below the target's folder.
    string(REGEX REPLACE "^.*/sonder_file_write_variants\\.dir/(\\./)?(.*)\\.o$" "\\2" relative "${object}")
    sonder_read_lines("${SOURCE_DIR}/${relative}" heading REGEX "^//")
    list(SUBLIST heading 0 12 heading)

    set(printed "")
    sonder_split_lines("${object}" key)

    foreach(line IN LISTS named)
        string(FIND "${line}" "${key}\t" at)

        if(at EQUAL 0)
            string(REGEX REPLACE "^[^\t]*\t" "" line "${line}")
            sonder_line_text("${line}" line)
            string(APPEND printed "${line}\n")
        endif()
    endforeach()

    # The heading's lines: the first says what is expected, "//   " ones continue it.
    list(POP_FRONT heading first)
    sonder_line_text("${first}" expected)
    set(not_naming "")

    foreach(line IN LISTS heading)
        sonder_line_text("${line}" line)

        if(line MATCHES "^//   (.*)$")
            string(APPEND expected " ${CMAKE_MATCH_1}")
        elseif(line MATCHES "^// Not naming: (.*)$")
            set(not_naming "${CMAKE_MATCH_1}")
        else()
            break()
        endif()
    endforeach()

    string(REPLACE "\\n" "\n" expected "${expected}")
    set(missing "")

    if(expected MATCHES "^// Refused for each: (.*)$")
        string(REGEX MATCHALL "[^ ]+" names "${CMAKE_MATCH_1}")

        foreach(name IN LISTS names)
            if(NOT printed MATCHES ": ${name}")
                string(APPEND missing " ${name}")
            endif()
        endforeach()
    elseif(expected MATCHES "^// Refused for: (.*)$")
        set(pattern "${CMAKE_MATCH_1}")

        if(NOT printed MATCHES "${pattern}")
            set(missing " ${pattern}")
        endif()
    elseif(expected MATCHES "^// Passes")
        if(printed)
            string(APPEND failures "  ${relative}: refused:\n${printed}\n")
        endif()

        continue()
    else()
        string(APPEND failures "  ${relative}: its first line says neither what is refused nor that it passes\n")
        continue()
    endif()

    if(NOT printed)
        string(APPEND failures "  ${relative}: passed\n")
    elseif(missing)
        string(APPEND failures "  ${relative}: refused without naming${missing}:\n${printed}\n")
    elseif(not_naming AND printed MATCHES "${not_naming}")
        string(APPEND failures "  ${relative}: refused naming what it should not (${not_naming}):\n${printed}\n")
    else()
        message(STATUS "${relative} refused:\n${printed}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()

list(LENGTH objects count)
message(STATUS "${count} objects: each refused or passed as its source says")
