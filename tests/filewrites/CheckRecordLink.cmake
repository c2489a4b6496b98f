# cmake -DRECORDER=<RecordLink.sh> -DWORK_DIR=<folder> -DFOLDER_NAME=<name> -P CheckRecordLink.cmake
#
# Runs the link recorder around stand-in links, each in a folder of its own below one named
# FOLDER_NAME: a record holds every argument as the compiler reads it, those of response files
# (and of one named inside another) in their place; a link that fails, or whose response file
# cannot be written down as the compiler reads it, fails and leaves neither a record nor the
# half-written one beside it.

cmake_minimum_required(VERSION 3.22)

get_filename_component(cmake_folder "${RECORDER}" DIRECTORY)
include("${cmake_folder}/Glob.cmake")

find_program(TRUE_PROGRAM true REQUIRED)
find_program(FALSE_PROGRAM false REQUIRED)
string(RANDOM LENGTH 12 run)
set(root "${WORK_DIR}/record-link-${run}/${FOLDER_NAME}")
file(MAKE_DIRECTORY "${root}")

# As CMake writes a path into a response file: in double quotes, with a backslash before the
# characters a shell reads there.
function(sonder_response_quoted path out)
    string(REGEX REPLACE "([\\\"$`])" "\\\\\\1" path "${path}")
    set(${out} "\"${path}\"" PARENT_SCOPE)
endfunction()

sonder_response_quoted("@${root}/inner.rsp" inner)
sonder_response_quoted("@${root}/unmatched.rsp" unmatched)
file(WRITE "${root}/inner.rsp" "d.o\n")
# Every way a compiler's response file quotes: single quotes, double quotes with backslashes in
# them, a backslash alone.
file(WRITE "${root}/good.rsp" [=[a.o 'b c.o' "d \$e \`f\` \"g\" \\h.o" i\ j.o 'it'\''s.o' ]=] "${inner}\n")
file(WRITE "${root}/unmatched.rsp" "a.o 'b.o\n")
file(WRITE "${root}/outer.rsp" "a.o ${unmatched}\n")
file(WRITE "${root}/broken.rsp" "a.o \"b\nc.o\"\n")

# Each case: a name, the link and the response file it is given, and whether it succeeds.
set(cases
    "response files|${TRUE_PROGRAM}|good.rsp|yes"
    "an unreadable response file|${TRUE_PROGRAM}|unmatched.rsp|no"
    "an unreadable one inside another|${TRUE_PROGRAM}|outer.rsp|no"
    "an argument over two lines|${TRUE_PROGRAM}|broken.rsp|no"
    "a failed link|${FALSE_PROGRAM}|good.rsp|no")
set(failures "")

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields name link response succeeds)
    string(MAKE_C_IDENTIFIER "${name}" folder)
    set(output "${root}/${folder}/program")
    file(MAKE_DIRECTORY "${root}/${folder}")

    execute_process(COMMAND sh ${RECORDER} ${link} -o ${output} @${root}/${response}
        WORKING_DIRECTORY "${root}/${folder}" RESULT_VARIABLE result ERROR_VARIABLE errors)
    sonder_glob(left "${root}/${folder}" * RELATIVE)

    if(succeeds)
        file(READ "${output}.link-line" record)
        set(expected "${root}/${folder}\n${link}\n-o\n${output}\na.o\nb c.o\n" [=[d $e `f` "g" \h.o]=]
            "\ni j.o\nit's.o\nd.o\n")
        string(CONCAT expected ${expected})

        if(NOT result EQUAL 0 OR NOT record STREQUAL expected OR NOT left STREQUAL "program.link-line")
            string(APPEND failures "  ${name}: exit ${result}, left ${left}, recorded:\n${record}\n")
        endif()
    elseif(result EQUAL 0 OR left)
        string(APPEND failures "  ${name}: exit ${result} (${errors}), left ${left}\n")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}/record-link-${run}")

if(failures)
    message(FATAL_ERROR "The link recorder:\n${failures}")
endif()
