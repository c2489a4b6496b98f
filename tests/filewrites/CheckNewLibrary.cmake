# Builds the small programs of project/ in a folder of their own with GENERATOR (and OPTIONS for
# its configuration; FORMS names the programs, all by default; both with commas between items) and runs the
# file-write check on each: each is refused, naming what its form of linking hides, and the check
# reads the program's three objects (its own, the middle library's, the writer's), not the
# exempt one.

cmake_minimum_required(VERSION 3.22)

# form, then what the refusal must say.
set(expectations
    plain            "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    alias            "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    build_interface  "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    target_file      "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    link_library     "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    imported         "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    object_library   "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    object_files     "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    library_search   "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    linker_option    "addedlater/Writer\\.cpp:[0-9]+: fopen\n"
    shared           "libadded_later_shared\\.so: fopen@GLIBC[^\n]*\n"
    defsym           "link option --defsym=myopen=open: open\n"
    wrap             "link option --wrap=fopen: fopen\n"
    linker_script    "linker script Alias\\.ld: open\n")

string(REPLACE "," ";" OPTIONS "${OPTIONS}")
string(REPLACE "," ";" FORMS "${FORMS}")
set(failures "")
string(RANDOM LENGTH 8 unique)
set(build ${WORK_DIR}/newlibrary-${unique})
set(targets "")

if(FORMS)
    list(TRANSFORM FORMS PREPEND program_ OUTPUT_VARIABLE targets)
    list(PREPEND targets --target)
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Debug -DPROJECT_ROOT=${PROJECT_ROOT} ${OPTIONS}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)

if(result EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --parallel 4 ${targets}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
endif()

if(NOT result EQUAL 0)
    file(REMOVE_RECURSE ${build})
    message(FATAL_ERROR "the small programs did not build with ${GENERATOR}:\n${out}\n${err}")
endif()

set(pending ${expectations})

while(pending)
    list(POP_FRONT pending form expected)

    if(FORMS AND NOT form IN_LIST FORMS)
        continue()
    endif()

    execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} -DPROGRAM=${build}/${form}.cmake
            -P ${PROJECT_ROOT}/cmake/CheckFileWrites.cmake
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
    set(said "${out}${err}")

    if(result EQUAL 0 OR NOT said MATCHES "${expected}")
        string(APPEND failures "${form}: not refused as expected (${expected}):\n${said}\n")
    elseif(said MATCHES "Exempt" OR NOT said MATCHES "-- 3 objects in ")
        string(APPEND failures "${form}: the objects read are not the program's three:\n${said}\n")
    else()
        string(REGEX MATCHALL "\n    [^\n]*" refusal "${err}")
        string(REPLACE ";" "" refusal "${refusal}")
        message(STATUS "${form}: refused${refusal}")
    endif()
endwhile()

file(REMOVE_RECURSE ${build})

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
