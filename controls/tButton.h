#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A tick box with text, ticked while its parameter's index is 1; a click toggles the parameter.
    The framework ticks it at once on a click. tButtons of one parent with the same non-zero
    radio group id act as one radio group under the framework's rules. */
class tButton : public juce::ToggleButton,
                public juce::Button::Listener,
                public BoundControl
{
public:
    /** radioGroupId 0 is no group. The button listens to itself from the start. */
    tButton (const char* text, int32_t radioGroupId);

    /** Binds, shows and becomes visible. */
    void setParam (Cparam* p);

    void refresh() override;
    void buttonClicked (juce::Button*) override;

private:
    void startListeningToSelf() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tButton)
};
