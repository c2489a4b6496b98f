#pragma once

#include "controls/BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One frame of a picture of equal frames, chosen by the bound parameter's index: a mode or type
    shown as a picture (frame i for index i, the last frame for any index beyond). It takes no
    input. Message thread only. */
class FxPicture : public juce::Component,
                  public BoundControl
{
public:
    /** frames side by side, or stacked when vertical is true. */
    FxPicture (const juce::Image& picture, int frameCount, bool vertical);

    /** Binds and shows p's frame; null unbinds and keeps the frame shown. */
    void setParam (Cparam* p);

    void refresh() override;

    /** Shows a frame of the owner's choosing, for a picture bound to no parameter. */
    void showFrame (int frame);

    int getCurrentFrame() const noexcept { return currentFrame; }

    void paint (juce::Graphics& g) override;

private:
    juce::Image picture;
    int frameCount;
    bool vertical;
    int currentFrame = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxPicture)
};
