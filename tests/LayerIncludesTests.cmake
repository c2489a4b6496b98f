# cmake -DCHECK=<CheckLayerIncludes.cmake> -DWORK_DIR=<folder> -P LayerIncludesTests.cmake
#
# Runs the layer include check on small trees, one per case, and fails when the check passes a
# tree it must refuse or refuses one it must pass.

cmake_minimum_required(VERSION 3.22)

# Each case: a name, the expected outcome, then pairs of file and include line.
set(cases
    "gui module in the model|refuse|model/node/Node.cpp|#include <juce_gui_basics/juce_gui_basics.h>"
    "graphics in a model header|refuse|model/mixer/MixerTree.h|#  include <juce_graphics/juce_graphics.h>"
    "core and events in the model|pass|model/queue/MessageQueue.h|#include <juce_core/juce_core.h>|model/queue/MyMessage.h|#include <juce_events/juce_events.h>"
    "gui module in the link outside the controller|refuse|link/OscSub.cpp|#include <juce_gui_extra/juce_gui_extra.h>"
    "gui module in the link controller|pass|link/OscCom.h|#include <juce_gui_basics/juce_gui_basics.h>|link/OscCom.cpp|#include \"link/OscCom.h\""
    "model reaching up into the link|refuse|model/queue/TreeText.cpp|#include \"link/OscCom.h\""
    "controls reaching up into the views|refuse|controls/xButton.cpp|#include \"views/ChannelStrip.h\""
    "views reaching across into setup|refuse|views/strips/ChannelStrip.cpp|#include \"setup/ConnectPage.h\""
    "effects reaching up into the shell|refuse|effects/EffectWindow.cpp|#include \"app/ModelRuntime.h\""
    "production code using test helpers|refuse|link/UdpConnection.cpp|#include \"tests/support/FakeMixer.h\""
    "the file-access library reaching into the model|refuse|model/fileaccess/FileAccess.cpp|#include \"model/services/Dialogs.h\""
    "the file-access library using events|refuse|model/fileaccess/SavePath.h|#include <juce_events/juce_events.h>"
    "the file-access library's own and the core|pass|model/fileaccess/FileAccess.cpp|#include \"model/fileaccess/SavePath.h\"|model/fileaccess/Descriptor.h|#include <juce_core/juce_core.h>|model/settings/Settings.cpp|#include \"model/fileaccess/FileAccess.h\""
    "every arrow pointing down|pass|controls/xButton.h|#include \"model/node/Node.h\"|views/MainSection.cpp|#include \"controls/xButton.h\"|app/Main.cpp|#include \"views/MainSection.h\"|app/Shell.cpp|#include \"effects/EffectWindow.h\"")

string(RANDOM LENGTH 12 run)
set(root ${WORK_DIR}/layer-includes-${run})
set(failures "")

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields name expected)
    file(REMOVE_RECURSE ${root})

    while(fields)
        list(POP_FRONT fields file line)
        file(APPEND ${root}/${file} "${line}\n")
    endwhile()

    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECK}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

    if(result EQUAL 0)
        set(outcome pass)
    else()
        set(outcome refuse)
    endif()

    if(NOT outcome STREQUAL expected)
        string(APPEND failures "  ${name}: expected the check to ${expected}, it did ${outcome}\n${output}\n")
    endif()
endforeach()

file(REMOVE_RECURSE ${root})

if(failures)
    message(FATAL_ERROR "Layer include check:\n${failures}")
endif()
