# Batches of source files compiled as one unit each. A GUI file spends most of its compile time
# on the framework's headers and templates, which a batch pays for once; the checked build is
# several times shorter for it. The batch files include the sources by their path from the
# repository root, so they read the same in every clone and the compiler cache serves a clone in
# another folder. Files within a batch share one unit: names local to a file must differ between
# the files of a folder.
set(SONDER_UNITY_BATCH 8 CACHE STRING "Source files per compiled unit (1 compiles each file alone)")

# sonder_unity(<target>): replaces the target's sources by batches of them, the files that use
# the precompiled header apart from those that do not.
function(sonder_unity target)
    if(SONDER_UNITY_BATCH LESS 2)
        return()
    endif()

    get_target_property(sources ${target} SOURCES)
    set(with_pch "")
    set(without_pch "")
    set(kept "")

    foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})

        string(FIND ${path} ${PROJECT_BINARY_DIR}/ generated)

        if(NOT path MATCHES "\\.cpp$" OR relative MATCHES "^\\.\\." OR generated EQUAL 0)
            list(APPEND kept ${source})
            continue()
        endif()

        get_source_file_property(skip ${path} SKIP_PRECOMPILE_HEADERS)

        if(skip)
            list(APPEND without_pch ${relative})
        else()
            list(APPEND with_pch ${relative})
        endif()
    endforeach()

    set(batches "")
    foreach(kind IN ITEMS with_pch without_pch)
        list(LENGTH ${kind} total)
        set(position 0)
        set(content "")

        foreach(relative IN LISTS ${kind})
            string(APPEND content "#include \"${relative}\"\n")
            math(EXPR position "${position} + 1")
            math(EXPR remainder "${position} % ${SONDER_UNITY_BATCH}")

            if(remainder EQUAL 0 OR position EQUAL total)
                math(EXPR index "(${position} - 1) / ${SONDER_UNITY_BATCH}")
                set(batch ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${kind}_${index}.cpp)
                file(GENERATE OUTPUT ${batch} CONTENT "// Generated: one compiled unit of ${target}.\n${content}")

                # GCC takes the included files for headers, and a test fixture local to one of
                # them for a type that other files could see. Other compilers have no such warning
                # and would warn of the unknown option instead.
                if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
                    set_source_files_properties(${batch} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
                endif()

                if(kind STREQUAL "without_pch")
                    set_source_files_properties(${batch} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
                endif()

                list(APPEND batches ${batch})
                set(content "")
            endif()
        endforeach()
    endforeach()

    set_target_properties(${target} PROPERTIES SOURCES "${kept};${batches}")
endfunction()
