# cmake -DRECORDER=<RecordLink.sh> -DWORK_DIR=<folder> -P CheckRecordLink.cmake
#
# Runs the link recorder around stand-in links, each in a folder of its own: a record holds every
# argument, those of response files (and of one named inside another) in their place; a link that
# fails, or whose response file cannot be read (xargs refuses an unmatched quote), fails and
# leaves neither a record nor the half-written one beside it.

cmake_minimum_required(VERSION 3.22)

find_program(TRUE_PROGRAM true REQUIRED)
find_program(FALSE_PROGRAM false REQUIRED)
string(RANDOM LENGTH 12 run)
# A folder name with a blank and a letter outside ASCII, as a user's folders have.
set(root "${WORK_DIR}/record-link-${run}/Bühne Probe")
file(MAKE_DIRECTORY "${root}")
file(WRITE "${root}/inner.rsp" "d.o\n")
# Quoted as a compiler's response file quotes a path with blanks (the build's own folder may have
# them).
file(WRITE "${root}/good.rsp" "a.o 'b c.o' '@${root}/inner.rsp'\n")
file(WRITE "${root}/unmatched.rsp" "a.o 'b.o\n")
file(WRITE "${root}/outer.rsp" "a.o '@${root}/unmatched.rsp'\n")

# Each case: a name, the link and the response file it is given, and whether it succeeds.
set(cases
    "response files|${TRUE_PROGRAM}|good.rsp|yes"
    "an unreadable response file|${TRUE_PROGRAM}|unmatched.rsp|no"
    "an unreadable one inside another|${TRUE_PROGRAM}|outer.rsp|no"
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
    file(GLOB left RELATIVE "${root}/${folder}" "${root}/${folder}/*")

    if(succeeds)
        file(READ "${output}.link-line" record)
        set(expected "${root}/${folder}\n${link}\n-o\n${output}\na.o\nb c.o\nd.o\n")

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
