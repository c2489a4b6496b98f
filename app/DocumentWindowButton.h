#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A title-bar button of the tool windows: a ring in the window's background colour with a
    shape inside, one for the normal and one for the toggled state (the maximise button is a pin
    lying on its side, and stuck in while the window stays on top). Built by
    DefaultLookAndFeel::createDocumentWindowButton. Shapes are in unit-square coordinates. */
class myLookAndFeel_DocumentWindowButton : public juce::Button
{
public:
    myLookAndFeel_DocumentWindowButton (const juce::String& name, juce::Colour colour,
                                        const juce::Path& normalShape, const juce::Path& toggledShape);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Colour colour;
    juce::Path normalShape, toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myLookAndFeel_DocumentWindowButton)
};
