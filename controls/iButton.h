#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** An image toggle, lit (showing its down image) while its parameter's index is 1; a click
    toggles the parameter. Unbound it is a plain icon button (tab icons, window and tool buttons)
    whose owner listens to it. Owners place it at the size of one state image. */
class iButton : public juce::ImageButton,
                public juce::Button::Listener,
                public BoundControl
{
public:
    iButton();

    /** Normal image, the same at 80 % opacity while the mouse is over it, and the down image.
        The button takes the normal image's size and rescales its images, keeping proportions,
        when it is resized. */
    void setImages (const juce::Image& normal, const juce::Image& down);

    /** Binds, shows, listens to its own clicks, becomes visible and fires on mouse-down. */
    void setParam (Cparam* p);

    /** The same without listening: the owner handles the click. */
    void attachParam (Cparam* p);

    void refresh() override;

    /** Toggles the parameter and shows the result at once. */
    void toggleParam();

    void buttonClicked (juce::Button*) override;

    int32_t imageWidth = 0;
    int32_t imageHeight = 0;

private:
    void startListeningToSelf() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (iButton)
};
