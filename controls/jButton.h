#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A transparent click area that owners lay over graphics they draw themselves, and listen to.
    It paints nothing and fires on mouse-down. */
class jButton : public juce::Button
{
public:
    jButton();

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (jButton)
};
