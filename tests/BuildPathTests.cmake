# cmake -DCASE=<case> -DWORK_DIR=<folder> -DFOLDER_NAME=<name> -DSOURCE_ROOT=<repository> [...]
#       -P BuildPathTests.cmake
#
# The build and its own tools at work where users clone: in a folder named FOLDER_NAME, which has
# what users' folders have (a space, letters outside ASCII as localized home folders have,
# "Música", an apostrophe, brackets) and what a shell, a list or a pattern would read ("$", "`",
# "&", "*"). Each case makes such a folder of its own below WORK_DIR and fails when a tool loses
# the path on the way:
#   configure the project configures from a copy of its tree there (-DGENERATOR=<generator>), its
#             fuzz targets too: every folder it takes its sources from is found;
#   images    the image generator (-DIMAGEGEN=<program> -DIMAGE_LIST=<the build's file list>)
#             draws every picture and writes the index there, from a copy of the file list there;
#   lines     sonder_read_lines gives back a file's lines exactly, those holding the folder's path
#             and the characters a list reads among them;
#   linkline  sonder_read_link_line reads a link record whose libraries, library folder and linker
#             script lie there, named in each way a link line names them, and whose link ran there
#             or in a plain folder.
# (The file-write check's small programs build in such a folder in their own tests.)

cmake_minimum_required(VERSION 3.22)

if(NOT CASE OR NOT WORK_DIR OR NOT FOLDER_NAME OR NOT SOURCE_ROOT)
    message(FATAL_ERROR "pass -DCASE=<configure|images|lines|linkline> -DWORK_DIR=<folder> -DFOLDER_NAME=<name> "
        "-DSOURCE_ROOT=<repository>")
endif()

include("${SOURCE_ROOT}/cmake/Glob.cmake")
include("${SOURCE_ROOT}/cmake/ReadLines.cmake")
include("${SOURCE_ROOT}/cmake/LinkLine.cmake")

string(RANDOM LENGTH 8 run)
set(root "${WORK_DIR}/build-paths-${CASE}-${run}")
set(folder "${root}/${FOLDER_NAME}/Música shows")
file(MAKE_DIRECTORY "${folder}")
set(failure "")

if(CASE STREQUAL "configure")
    # The tree as it is, but for the repository's own files and the builds in it.
    sonder_glob(entries "${SOURCE_ROOT}" * RELATIVE)

    foreach(entry IN LISTS entries)
        if(NOT entry MATCHES "^(\\..*|build)$" AND NOT EXISTS "${SOURCE_ROOT}/${entry}/CMakeCache.txt")
            file(COPY "${SOURCE_ROOT}/${entry}" DESTINATION "${folder}/tree")
        endif()
    endforeach()

    execute_process(COMMAND ${CMAKE_COMMAND} -S "${folder}/tree" -B "${folder}/build" -G "${GENERATOR}"
            -DSONDER_FUZZ=ON
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)

    if(NOT result EQUAL 0)
        set(failure "the project did not configure in ${folder} (${result}):\n${out}${err}")
    endif()
elseif(CASE STREQUAL "images")
    file(COPY_FILE "${IMAGE_LIST}" "${folder}/image-files.txt")
    execute_process(COMMAND "${IMAGEGEN}" "--out=${folder}/images" "--expect=${folder}/image-files.txt"
            "--index=${folder}/ImageIndex.cpp"
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
    sonder_read_lines("${IMAGE_LIST}" names)
    list(GET names 0 first)
    sonder_line_text("${first}" first)

    if(NOT result EQUAL 0)
        set(failure "the generator failed (${result}):\n${out}${err}")
    elseif(NOT EXISTS "${folder}/ImageIndex.cpp" OR NOT EXISTS "${folder}/images/${first}")
        set(failure "the generator left no index or no ${first} in ${folder}")
    endif()
elseif(CASE STREQUAL "lines")
    # Lines that a list would join or split, an empty one, and one that spells a stand-in for them
    # (held in strings here: a list could not hold them either).
    set(text "${folder}/Main.o\nan open [ alone\na close ] alone\na backslash at the end \\\n")
    string(APPEND text "two ; parts\n\n<sonder-open> spelt out\nlast\n")
    file(WRITE "${folder}/lines.txt" "${text}")

    # Each row: a REGEX (none for the first), how many lines it gives, and which.
    set(regex_2 "^a")
    set(regex_3 "\\[ alone$")
    set(count_1 8)
    set(count_2 3)
    set(count_3 1)
    set(expected_1 "${text}")
    set(expected_2 "an open [ alone\na close ] alone\na backslash at the end \\\n")
    set(expected_3 "an open [ alone\n")

    foreach(row 1 2 3)
        if(row EQUAL 1)
            sonder_read_lines("${folder}/lines.txt" items)
        else()
            sonder_read_lines("${folder}/lines.txt" items REGEX "${regex_${row}}")
        endif()

        list(LENGTH items length)
        set(read_back "")

        foreach(item IN LISTS items)
            sonder_line_text("${item}" line)
            string(APPEND read_back "${line}\n")
        endforeach()

        if(NOT length EQUAL count_${row} OR NOT read_back STREQUAL expected_${row})
            string(APPEND failure "sonder_read_lines (REGEX \"${regex_${row}}\") gave ${length} lines:\n"
                "${read_back}and not these ${count_${row}}:\n${expected_${row}}")
        endif()
    endforeach()
elseif(CASE STREQUAL "linkline")
    # Objects are told from scripts by their first bytes.
    string(ASCII 127 delete)
    file(WRITE "${folder}/Alias.ld" "myopen = open;\n")

    foreach(library IN ITEMS libmiddle.a later/libwriter.a option/liboption.a libexempt.a)
        file(WRITE "${folder}/${library}" "!<arch>\n")
    endforeach()

    # The link ran in that folder, or in a plain one beside it with the libraries still there.
    foreach(build IN ITEMS "${folder}" "${root}/plain")
        file(WRITE "${build}/objects/Main.o" "${delete}ELF\n")

        # As cmake/RecordLink.sh writes it: the folder the link ran in, then one argument a line.
        set(record "${build}/program.link-line")
        file(WRITE "${record}" "${build}\n/usr/bin/c++\n-o\nprogram\nobjects/Main.o\n${folder}/libmiddle.a\n"
            "-L${folder}/later\n-lwriter\n-Wl,${folder}/option/liboption.a\n-Wl,-T,${folder}/Alias.ld\n"
            "${folder}/libexempt.a\n")
        sonder_read_link_line("${record}" link ROOTS "${root}" EXEMPT "${folder}/libexempt.a")

        set(inputs "${build}/objects/Main.o" "${folder}/libmiddle.a" "${folder}/later/libwriter.a"
            "${folder}/option/liboption.a")

        if(NOT link_inputs STREQUAL inputs OR NOT link_scripts STREQUAL "${folder}/Alias.ld")
            string(REPLACE ";" "\n  " link_inputs "${link_inputs}")
            string(REPLACE ";" "\n  " inputs "${inputs}")
            string(APPEND failure "the link record of ${build} read\n  ${link_inputs}\nand the scripts "
                "${link_scripts};\nexpected\n  ${inputs}\nand ${folder}/Alias.ld\n")
        endif()
    endforeach()
else()
    set(failure "no case ${CASE}")
endif()

file(REMOVE_RECURSE "${root}")

if(failure)
    message(FATAL_ERROR "${failure}")
endif()
