#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A text toggle drawn by the look and feel, lit while its parameter's index is 1.

    A click toggles a parameter of at most two steps; a parameter with more steps is never changed
    by a click (its owner handles such a button, usually through toggleParam). Fires on
    mouse-down. The background and text colours are the TextButton ids: button and button-on,
    text-off and text-on; the look and feel picks a background style by the text colours, which is
    why this is a TextButton.
*/
class xButton : public juce::TextButton,
                public juce::Button::Listener,
                public BoundControl
{
public:
    xButton (const juce::String& name, juce::Colour onColour);

    /** Named "xButton", lit in the accent colour; owners then set text and colours. */
    xButton();

    /** Binds, shows, listens to its own clicks and becomes visible. */
    void setParam (Cparam* p);

    /** Binds, shows and becomes visible without listening: the owner handles the click. */
    void attachParam (Cparam* p);

    /** Lit exactly when the index is 1. */
    void refresh() override;

    /** Toggles the parameter (0 -> 1, any other index -> 0) and shows the result at once. */
    void toggleParam();

    void buttonClicked (juce::Button*) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void colourChanged() override;

private:
    void startListeningToSelf() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xButton)
};
