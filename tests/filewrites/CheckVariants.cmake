# Runs the file-write check on each variant object alone: refused, naming the symbol its source's
# first line gives ("// Refused for: <regex>"), or passed ("// Passes").

cmake_minimum_required(VERSION 3.22)

file(READ ${OBJECTS} objects)
string(REPLACE "\n" ";" objects "${objects}")
list(FILTER objects EXCLUDE REGEX "^[ \t]*$")
set(failures "")
set(checked 0)

foreach(object IN LISTS objects)
    # CMake names an object after its source's path below the target's folder.
    string(REGEX REPLACE "^.*/sonder_file_write_variants\\.dir/(\\./)?(.*)\\.o$" "\\2" relative "${object}")
    file(STRINGS ${SOURCE_DIR}/${relative} first LIMIT_COUNT 1)
    string(MAKE_C_IDENTIFIER "${relative}" name)
    set(list ${WORK_DIR}/variant-${name}.txt)
    file(WRITE ${list} "${object}\n")

    if(first MATCHES "^// Refused for: (.*)$")
        string(REPLACE "\\n" "\n" expected "${CMAKE_MATCH_1}")
        execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} -DOBJECTS=${list} -P ${CHECK}
            OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)

        if(result EQUAL 0)
            string(APPEND failures "  ${relative}: passed\n")
        elseif(NOT err MATCHES "${expected}")
            string(APPEND failures "  ${relative}: refused without naming ${CMAKE_MATCH_1}:\n${err}\n")
        else()
            message(STATUS "${relative} refused:\n${err}")
        endif()
    elseif(first MATCHES "^// Passes")
        execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} -DOBJECTS=${list} -P ${CHECK}
            OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)

        if(NOT result EQUAL 0)
            string(APPEND failures "  ${relative}: refused:\n${err}\n")
        endif()
    else()
        string(APPEND failures "  ${relative}: its first line says neither what is refused nor that it passes\n")
    endif()

    math(EXPR checked "${checked} + 1")
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no variant objects listed in ${OBJECTS}")
endif()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()

message(STATUS "${checked} objects: each refused or passed as its source says")
