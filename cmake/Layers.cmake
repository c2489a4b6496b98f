# The program's layers, one static library each, named sonder_<folder>:
#
#     model <- link <- controls <- views, setup, effects <- app
#
# with resources (the embedded images) between the model and the GUI layers.
#
# A layer links the layers below it and nothing above; where a lower layer must reach a higher
# one it calls a small interface that the higher layer installs at start. Code names headers
# from the repository root ("controls/xButton.h"); a layer's own folder is a private include
# folder. cmake/CheckLayerIncludes.cmake checks the includes against the same arrows.

include(${CMAKE_CURRENT_LIST_DIR}/Glob.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ReadLines.cmake)

# One precompiled header for the GUI modules, built once and reused by the GUI layers, the tests
# and the benchmark. It saves a file the parsing of the GUI headers (about 2.5 s here), not the
# template work that every file including them does anyway (about 2 s), so it is only for files
# that include the GUI: the GUI layers' files, and those of the tests and the benchmark that
# include a GUI header. The model and the link have none: few of their files include JUCE.
#
# A target of its own builds it: it needs nothing but JUCE's headers, so it is built while
# JUCE compiles instead of after the images that the GUI layers wait for.
set(SONDER_PCH_HEADERS
    <juce_core/juce_core.h> <juce_events/juce_events.h> <juce_data_structures/juce_data_structures.h>
    <juce_graphics/juce_graphics.h> <juce_gui_basics/juce_gui_basics.h> <juce_gui_extra/juce_gui_extra.h>
    <algorithm> <atomic> <cstdint> <cstring> <functional> <memory> <string> <vector>)

set(sonder_pch_unit ${CMAKE_BINARY_DIR}/sonder_gui_pch.cpp)
file(GENERATE OUTPUT ${sonder_pch_unit} CONTENT "// Builds the precompiled GUI header.\n")
add_library(sonder_gui_pch STATIC ${sonder_pch_unit})
target_link_libraries(sonder_gui_pch PRIVATE sonder_juce_gui sonder_warnings)
target_precompile_headers(sonder_gui_pch PRIVATE ${SONDER_PCH_HEADERS})

# What marks a test or benchmark file as one that includes the GUI, directly or through ours.
set(SONDER_GUI_INCLUDE_PATTERN
    "^[ \t]*#[ \t]*include[ \t]*[<\"](juce_(data_structures|graphics|gui_basics|gui_extra)/|link/OscCom\\.h|(controls|views|setup|effects|app|resources)/|tests/support/(Recording|SaverBench|SaveSurroundingsBench))")

# sonder_precompile(<target> [GUI_FILES_ONLY]): the target reuses the precompiled GUI header;
# with GUI_FILES_ONLY its files that include no GUI header go without.
function(sonder_precompile target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "GUI_FILES_ONLY" "" "")
    target_precompile_headers(${target} REUSE_FROM sonder_gui_pch)

    if(NOT ARG_GUI_FILES_ONLY)
        return()
    endif()

    get_target_property(sources ${target} SOURCES)

    foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        sonder_read_lines("${path}" gui_includes REGEX "${SONDER_GUI_INCLUDE_PATTERN}")

        if(NOT gui_includes)
            set_source_files_properties(${path} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# sonder_add_layer(<folder> [GUI] [DEPENDS <targets>...] [EXCLUDE <files>...])
# Every .cpp below the folder (but the excluded ones) goes into sonder_<folder>.
function(sonder_add_layer layer)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "GUI" "" "DEPENDS;EXCLUDE")
    set(target sonder_${layer})

    sonder_glob(sources ${CMAKE_CURRENT_SOURCE_DIR} *.cpp RECURSE CONFIGURE_DEPENDS)

    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()

    # A layer whose first source has not come yet is a real target all the same, so that its
    # place among the arrows is fixed; its empty unit lives in the build folder, not the tree.
    set(placeholder "")

    if(NOT sources)
        set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
        file(GENERATE OUTPUT ${placeholder} CONTENT "// ${target} has no sources yet.\n")
        set(sources ${placeholder})
    endif()

    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE sonder_warnings)

    if(ARG_GUI)
        sonder_precompile(${target})
    endif()

    sonder_unity(${target})

    if(placeholder)
        set_source_files_properties(${placeholder} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()
