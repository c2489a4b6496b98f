# The program's layers, one static library each, named sonder_<folder>:
#
#     model <- link <- controls <- views, setup, effects <- app
#
# A layer links the layers below it and nothing above; where a lower layer must reach a higher
# one it calls a small interface that the higher layer installs at start. Code names headers
# from the repository root ("controls/xButton.h"); a layer's own folder is a private include
# folder. cmake/CheckLayerIncludes.cmake checks the includes against the same arrows.

# Two precompiled headers, each built once and reused by every target of its kind: the core one
# (juce_core, juce_events) by the model and the code beside it that shows nothing, the GUI one
# (every JUCE module we use) by the GUI layers, the tests and the benchmark.
set(SONDER_CORE_PCH_DONOR sonder_model)
set(SONDER_CORE_PCH_HEADERS
    <juce_core/juce_core.h> <juce_events/juce_events.h>
    <algorithm> <atomic> <cstdint> <cstring> <functional> <memory> <string> <vector>)

set(SONDER_GUI_PCH_DONOR sonder_controls)
set(SONDER_GUI_PCH_HEADERS
    <juce_core/juce_core.h> <juce_events/juce_events.h> <juce_data_structures/juce_data_structures.h>
    <juce_graphics/juce_graphics.h> <juce_gui_basics/juce_gui_basics.h> <juce_gui_extra/juce_gui_extra.h>
    <algorithm> <atomic> <cstdint> <cstring> <functional> <memory> <string> <vector>)

# sonder_precompile(<target> core|gui): the donor builds the header, every other target reuses it.
function(sonder_precompile target kind)
    string(TOUPPER ${kind} kind)
    set(donor ${SONDER_${kind}_PCH_DONOR})

    if(target STREQUAL donor)
        target_precompile_headers(${target} PRIVATE ${SONDER_${kind}_PCH_HEADERS})
    else()
        target_precompile_headers(${target} REUSE_FROM ${donor})
    endif()
endfunction()

# sonder_add_layer(<folder> [PCH core|gui] [DEPENDS <targets>...] [EXCLUDE <files>...])
# Every .cpp below the folder (but the excluded ones) goes into sonder_<folder>.
function(sonder_add_layer layer)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PCH" "DEPENDS;EXCLUDE")
    set(target sonder_${layer})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)

    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()

    # A layer whose first source has not come yet is a real target all the same, so that its
    # place among the arrows is fixed; its empty unit lives in the build folder, not the tree.
    if(NOT sources)
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
        file(GENERATE OUTPUT ${sources} CONTENT "// ${target} has no sources yet.\n")
    endif()

    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE sonder_warnings)

    if(ARG_PCH)
        sonder_precompile(${target} ${ARG_PCH})
    endif()
endfunction()
