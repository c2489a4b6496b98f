# cmake -DNM=<nm> -DOBJECTS=<the variant objects' list> -DPROJECT_ROOT=<repository> -DWORK_DIR=<folder>
#       -DFOLDER_NAME=<name> -P CheckUnreadRecord.cmake
#
# Runs the file-write check on link records in a folder named FOLDER_NAME that it cannot read as
# the linker read them, each hiding a refused object (the Fopen variant's) behind what a misread
# record holds: a library folder or an input that is not there (a "\$" kept where the link had
# "$"), an argument that a list would join with the next. Each must stop the check, saying why; a
# record it can read in full, of harmless objects, passes.

cmake_minimum_required(VERSION 3.22)

file(READ "${OBJECTS}" listed)
string(REGEX MATCH "[^\n]*/Harmless\\.cpp\\.o" harmless "${listed}")
string(REGEX MATCH "[^\n]*/Fopen\\.cc\\.o" writer "${listed}")
string(RANDOM LENGTH 12 run)
set(root "${WORK_DIR}/unread-record-${run}")
set(folder "${root}/${FOLDER_NAME}")
file(MAKE_DIRECTORY "${folder}/objects" "${folder}/libs $HOME")
file(COPY_FILE "${harmless}" "${folder}/objects/Harmless.o")
file(COPY_FILE "${harmless}" "${folder}/libs $HOME/Harmless.o")
file(COPY_FILE "${writer}" "${folder}/libs $HOME/Fopen $e.o")
file(TOUCH "${folder}/program")

# Each row: a name, the arguments after the compiler's "-o program" (a line each), and what the
# check must say: "None writes" or why it stopped. (In strings: a list could not hold a "[".)
set(name_1 "a record read in full")
set(arguments_1 "objects/Harmless.o\n-L${folder}/libs $HOME\n-l:Harmless.o\n-lpthread\n")
set(expected_1 "None writes")
set(name_2 "a library folder not there")
set(arguments_2 "objects/Harmless.o\n-L${folder}/libs \\$HOME\n-l:Fopen $e.o\n")
set(expected_2 "its library folder [^\n]*/libs [^\n]*HOME is not there")
set(name_3 "an input not there")
set(arguments_3 "objects/Harmless.o\nlibs $HOME/Fopen \\$e.o\n")
set(expected_3 "it gives the linker [^\n]*/Fopen [^\n]*e\\.o, which is no file")
set(name_4 "an argument a list would join with the next")
set(arguments_4 "objects/Harmless.o\n-Wl,-z,[\nlibs $HOME/Fopen $e.o\n")
set(expected_4 "the argument \"-Wl,-z,\\[\" would not stay one")
set(failures "")

foreach(row 1 2 3 4)
    file(WRITE "${folder}/${row}.link-line" "${folder}\n/usr/bin/c++\n-o\nprogram\n${arguments_${row}}")
    file(WRITE "${folder}/${row}.cmake" "set(PROGRAM_FILE [==[${folder}/program]==])
set(LINK_RECORD [==[${folder}/${row}.link-line]==])
set(EXEMPT \"\")
set(ROOTS [==[${root};${root}]==])
")
    execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} "-DPROGRAM=${folder}/${row}.cmake"
            -P ${PROJECT_ROOT}/cmake/CheckFileWrites.cmake
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
    # CMake breaks a long message into lines.
    string(REGEX REPLACE "\n *" " " said "${out}${err}")
    set(passed FALSE)
    set(passes FALSE)

    if(result EQUAL 0)
        set(passed TRUE)
    endif()

    if(expected_${row} STREQUAL "None writes")
        set(passes TRUE)
    endif()

    if(NOT passed STREQUAL passes OR NOT said MATCHES "${expected_${row}}")
        string(APPEND failures "  ${name_${row}}: exit ${result}, and not \"${expected_${row}}\":\n${out}${err}\n")
    endif()
endforeach()

file(REMOVE_RECURSE "${root}")

if(failures)
    message(FATAL_ERROR "Link records:\n${failures}")
endif()
