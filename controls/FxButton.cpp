/*
 * An image toggle bound to a parameter. The constructors differ only in how they get the normal
 * and down pictures from their images. A click toggles the bound parameter, and refresh shows the
 * parameter's index.
 */
#include "FxButton.h"

FxButton::FxButton (const juce::Image& strip, int32_t)
{
    // Integer halving drops the last column of an odd-width strip: 101 px gives two 50 px halves.
    const auto half = strip.getWidth() / 2;
    imageWidth = half;
    imageHeight = strip.getHeight();
    useImages (strip.getClippedImage ({ 0, 0, half, imageHeight }),
               strip.getClippedImage ({ half, 0, half, imageHeight }));
}

FxButton::FxButton (const juce::Image& strip)
{
    const auto half = strip.getHeight() / 2;
    imageWidth = strip.getWidth();
    imageHeight = half;
    useImages (strip.getClippedImage ({ 0, 0, imageWidth, half }),
               strip.getClippedImage ({ 0, half, imageWidth, half }));
}

FxButton::FxButton (const juce::Image& off, const juce::Image& on)
{
    imageWidth = off.getWidth();
    imageHeight = off.getHeight();
    useImages (off, on);
}

void FxButton::useImages (const juce::Image& normal, const juce::Image& down)
{
    const auto none = juce::Colours::transparentBlack;
    // The button is neither resized to the image nor rescales it. The normal image also serves as
    // the over image, and no overlay colour is applied.
    setImages (false, false, true,
               normal, 1.0f, none,
               normal, 1.0f, none,
               down, 1.0f, none);
}

void FxButton::setParam (Cparam* p)
{
    bind (p, conventionSteps);
}

void FxButton::attachParam (Cparam* p)
{
    bind (p, showValue);
}

void FxButton::showState (int32_t value)
{
    // Any positive value lights the button; 0 and negative values leave it unlit.
    setToggleState (value > 0, juce::dontSendNotification);
}

void FxButton::refresh()
{
    if (boundParam != nullptr)
        showState (boundParam->getIndex());
}

void FxButton::buttonClicked (juce::Button*)
{
    // Clicking does not toggle the button itself, so the light changes only through refresh or
    // showState.
    if (boundParam != nullptr)
        boundParam->toggle();
}

void FxButton::startListeningToSelf()
{
    addListener (this);
}
