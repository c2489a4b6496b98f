#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** The one preset store: the shared text buffer (the channel clipboard, and where routing scenes
    and most channel presets are assembled) with its length, and the folder that every file
    dialog starts in. The folder is kept here rather than as the process's working folder, so
    nothing else in the program sees it change. */
class Cpreset
{
public:
    static constexpr int capacity = 4096;

    /** Starts in the user's home folder with an empty buffer. */
    Cpreset();

    /** Saves a channel preset of kind 1-7 of the selected strip; title is the dialog's. */
    void saveChannelPreset (int kind, const juce::String& title);

    /** Empties the buffer for a saver that assembles its file in it. The copied strip is lost
        from then on, so onCopyOverwritten is told. */
    void startAssembly();

    std::unique_ptr<char[]> text;
    int length = 0;
    juce::File currentFolder;

    /** Called when a saver overwrites the buffer, which then no longer holds a copied strip. */
    std::function<void()> onCopyOverwritten;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cpreset)
};

class Cchannel;

/** The strip selected in the channel area (the local "selidx"), or null without the trees. */
Cchannel* selectedStrip();

/** The one store; null until the main component has made it. */
extern Cpreset* presetStore;
