# cmake -DSOURCE_DIR=<repository> -P CheckLayerIncludes.cmake
#
# Checks every include of the layers against their arrows (model <- link <- controls <-
# views/setup/effects <- app, with resources between the model and the GUI layers): a layer
# includes headers of the layers below it and of its own only, never of a sibling, a higher
# layer or the tests.
# The model uses no JUCE module beyond juce_core and juce_events; in the link only the link
# controller, which is the transfer's progress window, includes a GUI module. The file-access
# library (model/fileaccess/) sits below the rest of the model: it includes nothing of the program
# but its own headers, and of JUCE only juce_core.
# Prints every offending include and fails when there is one.

cmake_minimum_required(VERSION 3.22)

include(${CMAKE_CURRENT_LIST_DIR}/Glob.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ReadLines.cmake)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckLayerIncludes: pass -DSOURCE_DIR=<repository>")
endif()

set(layers model link resources controls views setup effects app)

set(allowed_model     model)
set(allowed_link      model link)
set(allowed_resources model resources)
set(allowed_controls  model link resources controls)
set(allowed_views     model link resources controls views)
set(allowed_setup     model link resources controls setup)
set(allowed_effects   model link resources controls effects)
set(allowed_app       model link resources controls views setup effects app)

# JUCE modules that draw or show something, and the link files that may include them.
set(gui_modules "juce_data_structures|juce_graphics|juce_gui_basics|juce_gui_extra|juce_opengl")
set(link_gui_files link/OscCom.h link/OscCom.cpp)

set(problems "")

foreach(layer IN LISTS layers)
    sonder_glob(files ${SOURCE_DIR} ${layer}/*.h ${layer}/*.hpp ${layer}/*.cpp ${layer}/*.inc RECURSE RELATIVE)

    foreach(file IN LISTS files)
        sonder_read_lines("${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")

        foreach(line IN LISTS includes)
            sonder_line_text("${line}" line)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
            set(problem "")

            if(header MATCHES "^([A-Za-z_]+)/")
                set(top ${CMAKE_MATCH_1})

                if(file MATCHES "^model/fileaccess/" AND NOT header MATCHES "^(model/fileaccess/|juce_core/)"
                   AND (top IN_LIST layers OR top STREQUAL "tests" OR top MATCHES "^juce_"))
                    set(problem "the file-access library includes only its own headers and juce_core")
                elseif(top STREQUAL "tests")
                    set(problem "test code")
                elseif(top IN_LIST layers AND NOT top IN_LIST allowed_${layer})
                    set(problem "a header of ${top}/, which ${layer}/ must not use")
                elseif(top MATCHES "^juce_")
                    if(layer STREQUAL "model" AND NOT top MATCHES "^(juce_core|juce_events)$")
                        set(problem "${top}: the model uses juce_core and juce_events only")
                    elseif(layer STREQUAL "link" AND top MATCHES "^(${gui_modules})$"
                           AND NOT file IN_LIST link_gui_files)
                        set(problem "${top}: in the link only the link controller uses a GUI module")
                    endif()
                endif()
            endif()

            if(problem)
                string(APPEND problems "  ${file}: #include ${header}: ${problem}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes against the layers' arrows:\n${problems}")
endif()
