/*
 * Shows one frame of a strip of equal frames, sized to a single frame and picked by the bound
 * parameter's index on refresh or by the owner through showFrame; it ignores the mouse.
 */
#include "FxPicture.h"

FxPicture::FxPicture (const juce::Image& image, int frames, bool stacked)
    : picture (image), frameCount (juce::jmax (1, frames)), vertical (stacked)
{
    setInterceptsMouseClicks (false, false);
    setSize (vertical ? picture.getWidth() : picture.getWidth() / frameCount,
             vertical ? picture.getHeight() / frameCount : picture.getHeight());
}

void FxPicture::setParam (Cparam* p)
{
    bind (p, showValue);
}

void FxPicture::refresh()
{
    if (boundParam == nullptr)
        return;

    showFrame ((int) boundParam->getIndex());
}

void FxPicture::showFrame (int frame)
{
    // Out-of-range frames clamp: index 7 on a 5-frame strip shows frame 4, and -1 shows frame 0.
    frame = juce::jlimit (0, frameCount - 1, frame);

    if (frame != currentFrame)
    {
        currentFrame = frame;
        repaint();
    }
}

void FxPicture::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.drawImage (picture, 0, 0, w, h, vertical ? 0 : currentFrame * w, vertical ? currentFrame * h : 0, w, h);
}
