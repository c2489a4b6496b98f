#include "controls/meters/MeterBar.h"

#include "controls/meters/Showing.h"

#include <cmath>

namespace
{
    const juce::Colour yellow { 0xffffff00 };
    const juce::Colour red { 0xffff0000 };
    const juce::Colour hangingAccent { 0xff42f2e8 };
}

xMeter::xMeter (int kind)
    : barKind (kind)
{
}

void xMeter::setBarColour (juce::Colour colour)
{
    barColour = colour;
}

float xMeter::unlitHeightFor (float db, float floor, float height) noexcept
{
    return db <= floor ? height : height * db / floor;
}

void xMeter::setLevel (float db)
{
    setUnlitHeight (unlitHeightFor (db, floorDb, (float) getHeight()));
}

float xMeter::edgeFor (float unlit) const noexcept
{
    const auto h = (float) getHeight();
    return juce::jlimit (0.0f, h, hangsFromTop() ? h - unlit : unlit);
}

void xMeter::setUnlitHeight (float unlit)
{
    if (unlit == unlitHeight)
        return;

    const auto oldEdge = edgeFor (unlitHeight);
    const auto newEdge = edgeFor (unlit);
    unlitHeight = unlit;

    // Only the rows between the two edges change (the gradients are fixed to the bar, not to
    // the edge); one row either side takes the anti-aliased edge and the seam of the red top.
    if (oldEdge == newEdge || ! isShowingOnScreen (*this))
        return;

    const auto top = (int) std::floor (juce::jmin (oldEdge, newEdge)) - 1;
    const auto bottom = (int) std::ceil (juce::jmax (oldEdge, newEdge)) + 1;
    repaint (0, top, getWidth(), bottom - top);
}

void xMeter::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto u = unlitHeight;

    switch (barKind)
    {
        case 0:
        case 2:
        {
            const juce::ColourGradient lower (barColour, 0.0f, 0.9f * h, yellow, 0.0f, 0.1f, false);

            if (u < 0.1f * h)
            {
                g.setGradientFill (juce::ColourGradient (yellow, 0.0f, 0.1f * h, red, 0.0f, 0.0f, false));
                g.fillRect (juce::Rectangle<float> (0.0f, u, w, 0.1f * h + 0.5f - u));
                g.setGradientFill (lower);
                g.fillRect (juce::Rectangle<float> (0.0f, 0.1f * h, w, 0.9f * h));
            }
            else
            {
                g.setGradientFill (lower);
                g.fillRect (juce::Rectangle<float> (0.0f, u, w, h - u));
            }

            break;
        }

        case 1:
            g.setGradientFill (juce::ColourGradient (barColour, 0.0f, 0.0f, hangingAccent, 0.0f, h, false));
            g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, h - u));
            break;

        case 3:
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), 0.0f, -h, red, 0.0f, h, false));
            g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, h - u));
            break;

        default:
            break;
    }
}
