/*
 * Draws one frame of a film strip under a transparent xRotary that takes the mouse. setParam sizes
 * the frame and binds both, and refresh has the mouse layer show the index and picks the frame
 * through frameFor.
 */
#include "FxRotary.h"

FxRotary::FxRotary (const juce::Image& image, int frames, int frameDirection, int firstFrame)
    : FxRotary (Strip { image, frames, frameDirection, firstFrame, false })
{
}

FxRotary::FxRotary (const juce::Image& image, int frames)
    : FxRotary (image, frames, 1, 0)
{
}

FxRotary::FxRotary (const Strip& s)
    : frameCount (s.frameCount), direction (s.direction), startFrame (s.startFrame),
      strip (s.builtIn ? s.image : s.image.createCopy())
{
    mouseLayer.setColour (juce::Slider::thumbColourId, juce::Colour (0x00000000));

    // The frames are the control: the knob over them draws nothing under any look and feel.
    mouseLayer.setAlpha (0.0f);
    addAndMakeVisible (mouseLayer);
}

void FxRotary::setParam (Cparam* p)
{
    const auto valid = strip.isValid() && frameCount > 0;
    // An invalid strip or zero frames leaves both sizes 0, which makes paint draw nothing.
    frameWidth = valid ? strip.getWidth() / frameCount : 0;
    frameHeight = valid ? strip.getHeight() : 0;

    bind (p, storeOnly);
    mouseLayer.setParam (p);
    mouseLayer.setBounds (0, 0, frameWidth, frameHeight);
    refresh();
}

void FxRotary::refresh()
{
    if (boundParam != nullptr)
    {
        mouseLayer.refresh();
        currentFrame = frameFor (boundParam->getIndex(), boundParam->getStepCount(), frameCount, direction, startFrame);
    }

    repaint();
}

void FxRotary::disableInput()
{
    mouseLayer.setVisible (false);
    mouseLayer.setEnabled (false);
}

int FxRotary::frameFor (int index, int stepCount, int frameCount, int direction, int startFrame) noexcept
{
    // Linear: 101 steps on 65 frames, index 50 gives 65*50/100 = 32. With start frame 32 and
    // direction -1, index 5 gives 32 - 65*5/65 = 27. One step and no start frame gives divisor 0,
    // so frame 0.
    const auto divisor = startFrame != 0 ? frameCount : stepCount - 1;

    if (divisor < 1)
        return 0;

    // 64-bit, so a long parameter on a long strip cannot overflow the product.
    const auto frame = (juce::int64) startFrame + (juce::int64) direction * frameCount * index / divisor;
    return (int) juce::jlimit ((juce::int64) 0, (juce::int64) juce::jmax (0, frameCount - 1), frame);
}

void FxRotary::paint (juce::Graphics& g)
{
    if (frameWidth <= 0 || frameHeight <= 0)
        return;

    g.drawImage (strip, 0, 0, frameWidth, frameHeight, currentFrame * frameWidth, 0, frameWidth, frameHeight);
}

std::unique_ptr<FxRotary> makeFxRotary (const juce::Image& strip, int frameCount, int direction, int startFrame)
{
    return std::make_unique<FxRotary> (strip, frameCount, direction, startFrame);
}
