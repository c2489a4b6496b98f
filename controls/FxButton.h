#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The image toggle of the effect editors: lit (down image) while its parameter's index is above
    0, so a switch with several "on" positions shows lit for all of them; a click toggles (any
    lit position goes to 0). The editor that builds it passes the images; the button keeps its
    own size and never rescales them. */
class FxButton : public juce::ImageButton,
                 public juce::Button::Listener,
                 public BoundControl
{
public:
    /** Both states side by side: left half normal (and over), right half down. n is unused. */
    FxButton (const juce::Image& strip, int32_t n);

    /** Both states stacked: top half normal (and over), bottom half down. */
    explicit FxButton (const juce::Image& strip);

    /** Separate images: off is normal (and over), on is down. */
    FxButton (const juce::Image& off, const juce::Image& on);

    /** Binds, shows, listens to its own clicks and becomes visible. */
    void setParam (Cparam* p);

    /** Binds and shows without listening or becoming visible: the owner handles the click. */
    void attachParam (Cparam* p);

    /** Shows a value that has no parameter: lit when above 0, without notification. */
    void showState (int32_t value);

    void refresh() override;
    void buttonClicked (juce::Button*) override;

    int32_t imageWidth = 0;
    int32_t imageHeight = 0;

private:
    void useImages (const juce::Image& normal, const juce::Image& down);
    void startListeningToSelf() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxButton)
};
