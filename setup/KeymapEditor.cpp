/*
 * Keeps the installed key-mappings source in a function-local static and wraps the framework's
 * key-mapping editor in a filled component with a small margin.
 */
#include "KeymapEditor.h"

#include <algorithm>

namespace
{
    KeyMappingsSource& installedSource()
    {
        static KeyMappingsSource source;
        return source;
    }
}

void setKeyMappingsSource (KeyMappingsSource source)
{
    installedSource() = std::move (source);
}

juce::KeyPressMappingSet* keyMappingsInUse()
{
    const auto& source = installedSource();
    // With no source installed the answer is null, and callers open no editor.
    return source != nullptr ? source() : nullptr;
}

KeymapEditor::KeymapEditor (juce::KeyPressMappingSet& mappings)
    : mappingEditor (mappings, true)
{
    mappingEditor.setColours (juce::Colour (0xff111111), juce::Colour (0xffaaaaaa));
    addAndMakeVisible (mappingEditor);
    setSize (editorWidth, editorHeight);
}

KeymapEditor::~KeymapEditor() = default;

void KeymapEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff515050));
}

void KeymapEditor::resized()
{
    // A 4-pixel margin on each side; max keeps the size at zero when the component is narrower or
    // lower than 8 pixels.
    mappingEditor.setBounds (4, 4, std::max (0, getWidth() - 8), std::max (0, getHeight() - 8));
}
