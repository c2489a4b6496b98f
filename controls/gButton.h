#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A round button drawn by itself in the square of side h at its top left, h being its height:
    a filled circle with a thin outline and a centred caption. It binds no parameter; the strips
    that use it listen to its clicks and set its colours (the TextButton ids: button and
    button-on, text-off and text-on) and text. Fires on mouse-down. */
class gButton : public juce::Button
{
public:
    gButton();

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void colourChanged() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (gButton)
};
