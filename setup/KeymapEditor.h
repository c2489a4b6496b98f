#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The shortcut-key editor: the framework's key-mapping editor on a key-mapping set, with its
    button that resets the defaults. Changes go straight into the set; whoever owns the set saves
    it. Shown in a call-out box, which owns and deletes it. */
class KeymapEditor : public juce::Component
{
public:
    static constexpr int editorWidth = 600;
    static constexpr int editorHeight = 500;

    explicit KeymapEditor (juce::KeyPressMappingSet& mappings);
    ~KeymapEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::KeyMappingEditorComponent mappingEditor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeymapEditor)
};

/** Where the key mappings of the application's commands are found. The command manager lives
    with the application, so the application installs this once it exists; until then (and in
    a bare page) there are no mappings and no editor opens. Message thread only. */
using KeyMappingsSource = std::function<juce::KeyPressMappingSet*()>;
void setKeyMappingsSource (KeyMappingsSource source);
juce::KeyPressMappingSet* keyMappingsInUse();
