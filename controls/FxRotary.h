#pragma once

#include "controls/BoundControl.h"
#include "controls/sliders/xRotary.h"

#include <memory>

/** The film-strip knob of the effect editors: one frame of a strip of pictures (all frames side
    by side, left to right), with a transparent bound knob (xRotary) over it that takes all mouse
    input, so its value bubble, wheel and drag are those of every other knob. The frame follows
    the bound parameter when the owner calls refresh.

    Without a start frame the index range maps linearly onto the frames; with one, each index
    step moves one frame from the start frame in the given direction (+1 or -1).
    Message thread only. */
class FxRotary : public juce::Component,
                 public BoundControl
{
public:
    /** Everything an editor's table row says about a knob. */
    struct Strip
    {
        juce::Image image;
        int frameCount = 65;
        int direction = 1;
        int startFrame = 0;
        bool builtIn = false;   // one of the program's own pictures, which never change: shared, not copied
    };

    FxRotary (const juce::Image& strip, int frameCount, int direction, int startFrame);
    FxRotary (const juce::Image& strip, int frameCount);
    /** A built-in strip is shared with the picture cache (every knob of an editor table uses
        one); any other is copied, so the caller may change its image afterwards. */
    explicit FxRotary (const Strip& strip);

    /** Sizes the frame from the strip, binds the mouse layer to p and places it over one frame,
        then shows the parameter's frame. Null unbinds: nothing is written. */
    void setParam (Cparam* p);

    /** The mouse layer shows the index without notification and the frame is chosen again. */
    void refresh() override;

    /** The knob keeps showing its frame but takes no input. */
    void disableInput();

    /** The frame shown for an index of a parameter with stepCount steps. */
    static int frameFor (int index, int stepCount, int frameCount, int direction, int startFrame) noexcept;

    int getCurrentFrame() const noexcept { return currentFrame; }
    int getFrameWidth() const noexcept { return frameWidth; }
    int getFrameHeight() const noexcept { return frameHeight; }
    xRotary& getMouseLayer() noexcept { return mouseLayer; }

    void paint (juce::Graphics& g) override;

private:
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount;
    int direction;
    int startFrame;
    int currentFrame = 0;
    juce::Image strip;
    xRotary mouseLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxRotary)
};

/** The owning maker the editors' tables use (their strips have 65 frames). */
std::unique_ptr<FxRotary> makeFxRotary (const juce::Image& strip, int frameCount = 65, int direction = 1, int startFrame = 0);
