# sonder_write_if_changed(<file> <text>): writes the file only when its text differs from <text>.
# A configure that finds nothing new then leaves the file's time stamp alone, and with it
# everything the build makes from the file.
function(sonder_write_if_changed file text)
    if(EXISTS "${file}")
        file(READ "${file}" old)

        if("${old}" STREQUAL "${text}")
            return()
        endif()
    endif()

    file(WRITE "${file}" "${text}")
endfunction()

# sonder_add_binary_data(<target> NAMESPACE <namespace> HEADER_NAME <header> SOURCES <file>...)
# What juce_add_binary_data makes (a static library of the files' bytes, its header in the
# target's include folder), for files that the build itself makes.
#
# juce_add_binary_data writes the file list that its embedding step depends on at every configure,
# so a second configure of a built folder embeds every file again, and it depends on the list
# alone, so it embeds nothing anew when only a file's bytes change. Here the list is written only
# when it changes and the step depends on the files as well, which need not exist at configure.
function(sonder_add_binary_data target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAMESPACE;HEADER_NAME" "SOURCES")
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode")
    set(outputs "")
    set(list_text "")
    set(index 0)

    foreach(source IN LISTS ARG_SOURCES)
        math(EXPR index "${index} + 1")
        list(APPEND outputs "${folder}/BinaryData${index}.cpp")
        string(APPEND list_text "${source}\n")
    endforeach()

    list(APPEND outputs "${folder}/${ARG_HEADER_NAME}")
    set(input_list "${folder}/input_file_list")
    file(MAKE_DIRECTORY "${folder}")
    sonder_write_if_changed("${input_list}" "${list_text}")

    add_custom_command(OUTPUT ${outputs}
        COMMAND juce::juceaide binarydata ${ARG_NAMESPACE} ${ARG_HEADER_NAME} ${folder} ${input_list}
        DEPENDS ${input_list} ${ARG_SOURCES}
        COMMENT "Embedding ${index} files in ${target}"
        VERBATIM)

    add_library(${target} STATIC ${outputs})
    target_include_directories(${target} INTERFACE "${folder}")
    target_compile_features(${target} PRIVATE cxx_std_17)
endfunction()
